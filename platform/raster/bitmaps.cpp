// Bitmaps and memory device contexts of the software raster.
