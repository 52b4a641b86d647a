vxout_host_module(graphics
  src/graphics/theme.cpp
  src/graphics/surface.cpp
  src/graphics/region.cpp
  src/graphics/raster.cpp
  src/graphics/dc.cpp
  src/graphics/lines.cpp
  src/graphics/blit.cpp
  src/graphics/edges.cpp
  src/graphics/symbols.cpp
  src/graphics/framecontrol.cpp
  src/graphics/fontface.cpp
  src/graphics/text.cpp
  src/graphics/drawtext.cpp
  src/graphics/gradient.cpp
  src/graphics/bmpcodec.cpp
  src/graphics/pngcodec.cpp
  src/graphics/graphicsobjects.cpp
  src/graphics/canvas.cpp
  src/graphics/bitmap.cpp
  src/graphics/imagelist.cpp
  src/graphics/resources.cpp
  src/graphics/pictures.cpp
  src/graphics/surfacepool.cpp
  src/graphics/offscreen.cpp
)
find_package(Freetype REQUIRED)
find_package(Fontconfig REQUIRED)
find_package(PNG REQUIRED)
target_link_libraries(host_graphics
  PUBLIC host_core
  PRIVATE Freetype::Freetype Fontconfig::Fontconfig PNG::PNG)
