// The page's pixel density as SDL reads it: the screen's own, but at most 2. A phone at 3 would
// draw more than twice the pixels for text and edges that look the same at arm's length.
mergeInto(LibraryManager.library, {
  emscripten_get_device_pixel_ratio: function () {
    return Math.min(2, (typeof devicePixelRatio === 'number' && devicePixelRatio) || 1);
  },
});
