# The level map's own pictures, in an atlas the map scene loads beside ui: the five chapters it lies
# on (tools/map_chapters.py draws them, road and all) and the backing of its page dots. The chapters
# are soft, large and only ever seen on the map, so they are baked at 0.8 px per canvas pixel, which
# keeps all five in one row of a 2048 px atlas.

set(MAP_CHAPTER_PPU 0.8)
foreach(chapter 1 2 3 4 5)
  chainlings_sprite(ATLAS map NAME map_chapter_${chapter} SOURCE ui/map_chapter_${chapter}.svg SIZE 384 720
                    PPU ${MAP_CHAPTER_PPU})
endforeach()
chainlings_sprite(ATLAS map NAME map_dots_backing SOURCE ui/map_dots_backing.svg SIZE 304 60 PPU ${UI_PPU})
