// The page's side of the web host (web/host/WebHost.cpp): the share sheet or the clipboard, the
// analytics kept in local storage, and notices shown over the game.
mergeInto(LibraryManager.library, {
  qbp_web_share: function(titlePtr, textPtr) {
    var title = UTF8ToString(titlePtr);
    var text = UTF8ToString(textPtr);
    var report = function(shared) {
      Module['_qbp_web_share_finished'](shared ? 1 : 0);
    };
    if (navigator.share) {
      navigator.share({title: title, text: text}).then(function() { report(true); },
                                                       function() { report(false); });
    } else if (navigator.clipboard && navigator.clipboard.writeText) {
      navigator.clipboard.writeText(text).then(function() {
        _qbp_web_notice_text('Copied', 'The text is on the clipboard, ready to paste.');
        report(true);
      }, function() { report(false); });
    } else {
      report(false);
    }
  },
  qbp_web_share__deps: ['qbp_web_notice_text'],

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

  qbp_web_notice: function(titlePtr, textPtr) {
    _qbp_web_notice_text(UTF8ToString(titlePtr), UTF8ToString(textPtr));
  },
  qbp_web_notice__deps: ['qbp_web_notice_text'],

  // A notice over the game for a few seconds; a new one replaces the one shown.
  qbp_web_notice_text: function(title, text) {
    var notice = document.getElementById('notice');
    if (!notice) return;
    notice.textContent = '';
    var heading = document.createElement('strong');
    heading.textContent = title;
    var body = document.createElement('div');
    body.textContent = text;
    notice.appendChild(heading);
    notice.appendChild(body);
    notice.hidden = false;
    clearTimeout(notice.qbpTimer);
    notice.qbpTimer = setTimeout(function() { notice.hidden = true; }, 4000);
  }
});
