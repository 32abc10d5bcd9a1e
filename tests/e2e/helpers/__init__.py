"""What the end-to-end scripts share that is not about the game: where the source tree is,
pixels of an 8-bit RGB raster, the check that a picture is drawn at a whole factor, and a
script's usage line."""
