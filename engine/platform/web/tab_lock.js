// One tab at a time (a --pre-js of the web build, before persistent_storage.js): of the tabs and
// windows that open the page, only one runs the game on the saves the browser keeps for it, as the
// desktop runs one program per data directory. Two that both ran would each write their own game
// over the other's.
//
// The right to run is a Web Lock, which the browser drops by itself when the tab holding it closes,
// crashes or navigates away. A page that finds the lock held runs nothing and reads no save: it asks
// the page to say so (Module.qbpElsewhere(takeOver)) and waits. takeOver() asks the holder over a
// BroadcastChannel to hand the game over; the holder stops its game (the platform's
// qbp_web_hand_over, which writes it out; a game not started yet never starts), waits until the
// browser holds everything it wrote and lets go, and the waiting page is granted the lock in turn.
// A holder that does not let go in time (a frozen tab) has the lock taken from it (a steal); it then
// stores nothing more and stops.
//
// Module.qbpTabLock.owned is a promise that resolves once this page holds the lock; release() lets
// it go (a game that has ended). Without Web Locks (a page served over plain http from another
// machine) the page runs as it is, unguarded, and says so in the console.
(function() {
  var kLockName = 'quill-block-puzzle/saves';
  var kChannelName = 'quill-block-puzzle/tabs';
  var kTakeOverKey = 'qbp.take-over';  // sessionStorage: this tab asked to take over, then reloaded
  var kAnswerMs = 4000;                 // how long a holder may take to answer, or to let go

  var state = 'waiting';  // waiting, elsewhere, taking-over, owner, handing-over, let-go, lost
  var letGo = null;       // resolves the promise that keeps the lock held
  var resolveOwned;
  var owned = new Promise(function(resolve) { resolveOwned = resolve; });
  var channel = typeof BroadcastChannel === 'function' ? new BroadcastChannel(kChannelName) : null;

  function hold() {
    state = 'owner';
    resolveOwned();
    return new Promise(function(release) { letGo = release; });
  }

  function release() {
    if (state !== 'owner' && state !== 'handing-over') return;
    state = 'let-go';
    if (letGo) letGo();
    letGo = null;
  }

  function reloadToTakeOver() {
    try {
      window.sessionStorage.setItem(kTakeOverKey, '1');
    } catch (e) {
    }
    window.location.reload();
  }

  // The game stops here: a running one writes itself out and the page says where it went (WebGame);
  // one that has not started yet never starts.
  function stopGame() {
    if (Module['calledRun']) {
      if (Module['_qbp_web_hand_over']) Module['_qbp_web_hand_over']();
      return;
    }
    addRunDependency('qbp-handed-over');
    if (Module['qbpShowWord']) Module['qbpShowWord']('elsewhere', reloadToTakeOver);
  }

  // Another page took the lock without our letting go: nothing of ours may reach the saves now.
  function lost() {
    state = 'lost';
    letGo = null;
    if (Module['qbpStopStoring']) Module['qbpStopStoring']();
    stopGame();
  }

  // Asks for the lock with `options`; `granted` runs with the lock (or null when ifAvailable found it
  // held) and returns what keeps it.
  function request(options, granted) {
    navigator.locks.request(kLockName, options, granted).catch(function(error) {
      if (state === 'owner' || state === 'handing-over') lost();
      else if (!error || error.name !== 'AbortError') console.warn('The tab lock failed: ' + error);
    });
  }

  function takeOver() {
    if (state !== 'elsewhere') return;
    state = 'taking-over';
    var waiting = typeof AbortController === 'function' ? new AbortController() : null;
    var timer = setTimeout(function() {
      if (state !== 'taking-over') return;
      if (waiting) waiting.abort();
      request({steal: true}, hold);
    }, kAnswerMs);
    request(waiting ? {signal: waiting.signal} : {}, function() {
      clearTimeout(timer);
      return hold();
    });
    if (channel) channel.postMessage({type: 'take-over'});
  }

  function elsewhere() {
    state = 'elsewhere';
    var asked = false;
    try {
      asked = window.sessionStorage.getItem(kTakeOverKey) !== null;
      window.sessionStorage.removeItem(kTakeOverKey);
    } catch (e) {
    }
    if (asked || !Module['qbpElsewhere']) takeOver();
    else Module['qbpElsewhere'](takeOver);
  }

  // The lock is held by another tab, or by this tab's own page before a reload, which lets go as it
  // unloads. A tab that holds it answers when asked; without an answer the lock comes free in a
  // moment, and only a tab that neither answers nor lets go (a frozen one) is said after kAnswerMs.
  var onHolderAnswer = null;
  function waitForUnload() {
    var askedToTakeOver = false;
    try {
      askedToTakeOver = window.sessionStorage.getItem(kTakeOverKey) !== null;
    } catch (e) {
    }
    if (askedToTakeOver || !channel || typeof AbortController !== 'function') {
      elsewhere();
      return;
    }
    var queued = new AbortController();
    var giveUp = function() {
      if (state !== 'waiting') return;
      clearTimeout(timer);
      onHolderAnswer = null;
      queued.abort();
      elsewhere();
    };
    var timer = setTimeout(giveUp, kAnswerMs);
    onHolderAnswer = giveUp;
    request({signal: queued.signal}, function() {
      clearTimeout(timer);
      onHolderAnswer = null;
      // Granted just as the wait ended: the word is said already, so the lock goes back.
      if (state !== 'waiting') return null;
      return hold();
    });
    channel.postMessage({type: 'who-holds'});
  }

  if (channel) {
    channel.onmessage = function(event) {
      var type = event.data && event.data.type;
      var holding = state === 'owner' || state === 'handing-over';
      if (type === 'who-holds' && holding) channel.postMessage({type: 'held'});
      if (type === 'held' && onHolderAnswer) onHolderAnswer();
      if (type !== 'take-over' || state !== 'owner') return;
      state = 'handing-over';
      // The game stops and writes out; the lock goes once the browser holds it all.
      stopGame();
      var saved = Module['qbpWhenSaved'] ? Module['qbpWhenSaved']() : Promise.resolve(true);
      saved.then(release, release);
    };
  }

  if (typeof navigator === 'undefined' || !navigator.locks) {
    console.warn('This browser cannot keep a second tab off the saves (no Web Locks): ' +
                 'play in one tab at a time.');
    state = 'owner';
    resolveOwned();
  } else {
    request({ifAvailable: true}, function(lock) {
      if (lock) return hold();
      waitForUnload();
      return null;
    });
  }

  Module['qbpTabLock'] = {
    owned: owned,
    release: release,
    // A page that handed the game over reloads into taking it back.
    reloadToTakeOver: reloadToTakeOver,
    state: function() { return state; }
  };
})();
