// The saved game of the browser build lives in IndexedDB (IDBFS) mounted at /saves: read in before main
// runs, copied back after every commit of the store (WebStorage.cpp asks). Copies never overlap; a write
// made while one runs is taken by the next. The game's own files (assets, fonts) are packed beside it.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  ENV.MELDHEAP_ASSETS = '/assets';
  ENV.MELDHEAP_FONTS = '/fonts';
  var storage = {
    loaded: false,
    busy: false,   // a copy is running
    again: false,  // a write came in while it ran
    failing: false,
    noticeShown: false,
    copies: 0,     // finished copies, for the page and its tests
    idle: function () { return !storage.busy && !storage.again; },
    request: function () {
      if (storage.busy) { storage.again = true; return; }
      storage.busy = true;
      // After the frame that wrote: every commit of it goes in one copy.
      setTimeout(storage.copy, 0);
    },
    copy: function () {
      storage.again = false;
      FS.syncfs(false, function (err) {
        storage.copies++;
        var ok = !err;
        if (ok === storage.failing) {
          storage.failing = !ok;
          Module.ccall('meldheap_storage_sync_changed', null, ['number', 'string'],
                       [ok ? 1 : 0, ok ? '' : String(err && (err.message || err.errno || err))]);
        }
        if (storage.again) { setTimeout(storage.copy, 0); return; }
        storage.busy = false;
      });
    },
    notice: function (text) {
      if (storage.noticeShown) return;
      storage.noticeShown = true;
      if (Module.showNotice) Module.showNotice(text);
    },
  };
  Module.meldheapStorage = storage;
  FS.mkdir('/saves');
  FS.mount(IDBFS, {}, '/saves');
  addRunDependency('meldheap-saves');
  FS.syncfs(true, function (err) {
    storage.loaded = !err;
    if (err) console.error('store: IndexedDB could not be read: ' + (err.message || err));
    removeRunDependency('meldheap-saves');
  });
});
