// The site's local storage for the program's settings. A browser may refuse it (private
// windows, storage turned off): the program then runs on its defaults, said once.
mergeInto(LibraryManager.library, {
  $LVStorage: {
    refusedSaid: false,
    // The page's storage, or null when the browser refuses it.
    area: function () {
      try {
        var area = window.localStorage;
        var probe = 'lorvanta:probe';
        area.setItem(probe, '1');
        area.removeItem(probe);
        return area;
      } catch (err) {
        LVStorage.refused(err);
        return null;
      }
    },
    refused: function (err) {
      if (LVStorage.refusedSaid) return;
      LVStorage.refusedSaid = true;
      console.warn('lorvanta: the browser refuses its storage (' + err + '); running on the default settings, which are not kept');
    },
  },

  lv_storage_read__deps: ['$LVStorage', 'malloc'],
  lv_storage_read: function (key, sizeOut) {
    var area = LVStorage.area();
    if (!area) return 0;
    var text = area.getItem('lorvanta:' + UTF8ToString(key));
    if (text === null) return 0;
    // One character a byte: the file's bytes as they were written.
    var bytes = _malloc(text.length + 1);
    for (var i = 0; i < text.length; ++i) HEAPU8[bytes + i] = text.charCodeAt(i) & 255;
    HEAPU32[sizeOut >> 2] = text.length;
    return bytes;
  },

  lv_storage_write__deps: ['$LVStorage'],
  lv_storage_write: function (key, bytes, size) {
    var area = LVStorage.area();
    if (!area) return 0;
    var text = '';
    for (var i = 0; i < size; i += 4096) {
      text += String.fromCharCode.apply(null, HEAPU8.subarray(bytes + i, bytes + Math.min(size, i + 4096)));
    }
    try {
      area.setItem('lorvanta:' + UTF8ToString(key), text);
      return 1;
    } catch (err) {
      LVStorage.refused(err);
      return 0;
    }
  },
});
