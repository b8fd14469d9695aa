// The page's side of the web host (web/host/WebHost.cpp): the share sheet or the clipboard, and the
// analytics kept in local storage.
mergeInto(LibraryManager.library, {
  qbp_web_share: function(titlePtr, textPtr) {
    var title = UTF8ToString(titlePtr);
    var text = UTF8ToString(textPtr);
    // shared: 1 or 0; copied: 1 when the text went to the clipboard, which the game then says.
    var report = function(shared, copied) {
      Module['_qbp_web_share_finished'](shared ? 1 : 0, copied ? 1 : 0);
    };
    if (navigator.share) {
      navigator.share({title: title, text: text}).then(function() { report(true, false); },
                                                       function() { report(false, false); });
    } else if (navigator.clipboard && navigator.clipboard.writeText) {
      navigator.clipboard.writeText(text).then(function() { report(true, true); },
                                               function() { report(false, false); });
    } else {
      report(false, false);
    }
  },

  // Each event is one entry of a JSON list under "qbp.analytics"; the newest `kept` are kept. A page
  // without local storage (disabled, full) loses the event, as the desktop's log does when it
  // cannot write.
  qbp_web_track: function(categoryPtr, actionPtr, value, time, kept) {
    var event = {
      category: UTF8ToString(categoryPtr),
      action: UTF8ToString(actionPtr),
      value: isFinite(value) ? value : null,
      time: new Date(time * 1000).toISOString().replace(/\.\d+Z$/, 'Z')
    };
    try {
      var events = JSON.parse(window.localStorage.getItem('qbp.analytics') || '[]');
      if (!Array.isArray(events)) events = [];
      events.push(event);
      if (events.length > kept) events = events.slice(events.length - kept);
      window.localStorage.setItem('qbp.analytics', JSON.stringify(events));
    } catch (e) {
    }
  },
});
