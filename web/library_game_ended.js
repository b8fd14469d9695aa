// The page's word that the game has ended (a --js-library of the web build; WebGame calls it once
// the quit has ended the game, or once another tab of the page has taken the game over). A page
// cannot close its tab, so it says so and offers a reload (or, handed over, to play here again), in
// the game's own look: its background art darkened as in the borders, its popup panel, text box,
// button and message font, all read from the game's data. The words show at once (shell.html's
// qbpShowWord); the pictures follow when they are read, and without them the plain colours of
// shell.html's #ended stay.
mergeInto(LibraryManager.library, {
  qbp_web_show_game_ended__deps: ['$FS'],
  qbp_web_show_game_ended: function(handedOver) {
    var ended = document.getElementById('ended');
    if (!ended || !Module['qbpShowWord']) return;
    var lock = Module['qbpTabLock'];
    var saved = Module['qbpWhenSaved'] ? Module['qbpWhenSaved']() : Promise.resolve(true);
    if (handedOver) {
      // The tab lock lets go once what the game wrote last is stored.
      Module['qbpShowWord']('elsewhere', function() { lock.reloadToTakeOver(); });
    } else {
      // Another tab may play once the quit's settings are stored; a reload here asks again.
      if (lock) saved.then(lock.release, lock.release);
      Module['qbpShowWord']('ended', function() {
        saved.then(function() { window.location.reload(); });
      });
    }

    var pictures = '/assets/hd_textures/';
    var art = {  // element id: the sprite frame it shows
      'ended-panel': 'popup_panel',
      'ended-box': 'box_holder_text_rate',
      'ended-reload': 'btn_empty_big'
    };
    function blobUrl(bytes, type) {
      return URL.createObjectURL(new Blob([bytes], {type: type}));
    }
    // Every frame of the game's sprite sheets by name: the sheet's picture and the frame's rectangle.
    function findFrames() {
      var frames = {};
      FS.readdir(pictures).forEach(function(name) {
        if (!/\.plist$/.test(name)) return;
        var sheet = new DOMParser().parseFromString(FS.readFile(pictures + name, {encoding: 'utf8'}),
                                                    'application/xml').documentElement;
        if (!sheet || sheet.nodeName !== 'sheet') return;
        Array.prototype.forEach.call(sheet.getElementsByTagName('frame'), function(frame) {
          frames[frame.getAttribute('name')] = {
            texture: sheet.getAttribute('texture'),
            rotated: frame.getAttribute('rotated') === '1',
            x: Number(frame.getAttribute('x')), y: Number(frame.getAttribute('y')),
            width: Number(frame.getAttribute('width')), height: Number(frame.getAttribute('height'))
          };
        });
      });
      return frames;
    }
    function cut(frame, sheets) {
      if (!frame || frame.rotated) return Promise.reject(new Error('no upright frame'));
      if (!sheets[frame.texture])
        sheets[frame.texture] = createImageBitmap(new Blob([FS.readFile(pictures + frame.texture)]));
      return sheets[frame.texture].then(function(sheet) {
        var canvas = document.createElement('canvas');
        canvas.width = frame.width;
        canvas.height = frame.height;
        canvas.getContext('2d').drawImage(sheet, frame.x, frame.y, frame.width, frame.height, 0, 0,
                                          frame.width, frame.height);
        return new Promise(function(done) { canvas.toBlob(done); });
      });
    }
    try {
      ended.style.backgroundImage = 'linear-gradient(rgba(0, 0, 0, 0.41), rgba(0, 0, 0, 0.41)), url("' +
                                    blobUrl(FS.readFile(pictures + 'bg_game.png'), 'image/png') + '")';
      var font = new FontFace('QbpMessage', FS.readFile(pictures + 'fonts/11S0BLT.TTF'));
      font.load().then(function(loaded) {
        document.fonts.add(loaded);
        ended.classList.add('game-font');
      }, function(error) { console.warn('The game\'s font is not on the page: ' + error); });
      var frames = findFrames();
      var sheets = {};
      Object.keys(art).forEach(function(id) {
        cut(frames[art[id]], sheets).then(function(picture) {
          var element = document.getElementById(id);
          element.style.backgroundImage = 'url("' + URL.createObjectURL(picture) + '")';
          element.classList.add('pictured');
        }, function(error) { console.warn('No picture for #' + id + ': ' + error); });
      });
    } catch (error) {
      console.warn('The page shows the end of the game without the game\'s pictures: ' + error);
    }
  }
});
