// The page's files that the program loads as modules (the card sets). The page may have
// started fetching them already (LorvantaFetches, see its start); a file asked for later is
// fetched then. The program waits through Asyncify.
mergeInto(LibraryManager.library, {
  lv_module_fetch__deps: ['malloc'],
  lv_module_fetch: function (url, sizeOut) {
    return Asyncify.handleSleep(function (wakeUp) {
      var address = UTF8ToString(url);
      var early = typeof LorvantaFetches !== 'undefined' ? LorvantaFetches[address] : undefined;
      var fetching = early || fetch(address).then(function (response) {
        if (!response.ok) throw new Error(response.status + ' ' + response.statusText);
        return response.arrayBuffer();
      });
      fetching.then(function (buffer) {
        var bytes = new Uint8Array(buffer);
        var copy = _malloc(Math.max(bytes.length, 1));
        HEAPU8.set(bytes, copy);
        HEAPU32[sizeOut >> 2] = bytes.length;
        wakeUp(copy);
      }, function (err) {
        console.warn('lorvanta: ' + address + ': ' + err);
        wakeUp(0);
      });
    });
  },
});
