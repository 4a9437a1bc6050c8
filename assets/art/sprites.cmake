# The sprite table: every picture of every atlas, its source, raster size and scale.
# Board pictures are 128 px for a 0.725-unit cell (176 px per unit, about twice the on-screen size);
# UI pictures are drawn for a 480 x 800 canvas at twice its size (2 px per canvas pixel).

set(BOARD_PPU 176)
set(FX_PPU 176)
set(FX_SOFT_PPU 88)
set(UI_PPU 2)

set(CHAINLINGS_COLOURS blue green purple red yellow)
# main, light, dark, outline, and the emblem: the colour's monster shape, repeated on its specials
# so a colour is never told by hue alone.
set(PALETTE_blue   "#3b82f6" "#bfdbfe" "#1d4ed8" "#1e3a8a"
    "M0 -10 A10 10 0 1 1 0 10 A10 10 0 1 1 0 -10 Z")
set(PALETTE_green  "#22c55e" "#bbf7d0" "#15803d" "#14532d"
    "M-8 -9 H8 Q9 -9 9 -8 V8 Q9 9 8 9 H-8 Q-9 9 -9 8 V-8 Q-9 -9 -8 -9 Z")
set(PALETTE_purple "#a855f7" "#e9d5ff" "#6b21a8" "#3b0764"
    "M0 -11 L10.5 8 L-10.5 8 Z")
set(PALETTE_red    "#ef4444" "#fecaca" "#b91c1c" "#7f1d1d"
    "M0 -12 C5 -5 9 -1 9 3 C9 8 5 11 0 11 C-5 11 -9 8 -9 3 C-9 -1 -5 -5 0 -12 Z")
set(PALETTE_yellow "#facc15" "#fef9c3" "#ca8a04" "#854d0e"
    "M0.0 -11.0 L2.9 -4.0 L10.5 -3.4 L4.8 1.5 L6.5 8.9 L0.0 5.0 L-6.5 8.9 L-4.8 1.5 L-10.5 -3.4 L-2.9 -4.0 Z")

# One sprite <name>_<colour> per colour from one template, filled with that colour's palette.
function(chainlings_coloured_sprite)
  cmake_parse_arguments(C "" "ATLAS;NAME;SOURCE;PPU" "SIZE;PIVOT;SET" ${ARGN})
  set(pivot)
  if(C_PIVOT)
    set(pivot PIVOT ${C_PIVOT})
  endif()
  foreach(colour IN LISTS CHAINLINGS_COLOURS)
    list(GET PALETTE_${colour} 0 main)
    list(GET PALETTE_${colour} 1 light)
    list(GET PALETTE_${colour} 2 dark)
    list(GET PALETTE_${colour} 3 line)
    list(GET PALETTE_${colour} 4 emblem)
    chainlings_sprite(ATLAS ${C_ATLAS} NAME ${C_NAME}_${colour} SOURCE ${C_SOURCE} SIZE ${C_SIZE} PPU ${C_PPU} ${pivot}
                      SET C_MAIN "${main}" C_LIGHT "${light}" C_DARK "${dark}" C_LINE "${line}" C_EMBLEM "${emblem}"
                          ${C_SET})
  endforeach()
endfunction()

# Board
foreach(colour IN LISTS CHAINLINGS_COLOURS)
  chainlings_sprite(ATLAS board NAME monster_${colour} SOURCE board/monster_${colour}.svg.in SIZE 128 128
                    PPU ${BOARD_PPU} SET SEL_ON none SEL_OFF inline)
  chainlings_sprite(ATLAS board NAME monster_${colour}_selected SOURCE board/monster_${colour}.svg.in SIZE 128 128
                    PPU ${BOARD_PPU} SET SEL_ON inline SEL_OFF none)
endforeach()
chainlings_coloured_sprite(ATLAS board NAME bomb SOURCE board/bomb.svg.in SIZE 128 128 PPU ${BOARD_PPU})
chainlings_coloured_sprite(ATLAS board NAME blitz_h SOURCE board/blitz.svg.in SIZE 128 128 PPU ${BOARD_PPU} SET ROT 0)
chainlings_coloured_sprite(ATLAS board NAME blitz_v SOURCE board/blitz.svg.in SIZE 128 128 PPU ${BOARD_PPU} SET ROT 90)
chainlings_coloured_sprite(ATLAS board NAME mineral SOURCE board/mineral.svg.in SIZE 128 128 PPU ${BOARD_PPU})
chainlings_coloured_sprite(ATLAS board NAME shovel SOURCE board/shovel.svg.in SIZE 128 128 PPU ${BOARD_PPU})
chainlings_sprite(ATLAS board NAME dirt SOURCE board/dirt.svg SIZE 128 128 PPU ${BOARD_PPU})
chainlings_sprite(ATLAS board NAME ice_3 SOURCE board/ice.svg.in SIZE 128 128 PPU ${BOARD_PPU}
                  SET WHOLE inline SHARDS none CRACK1 none CRACK2 none FROST inline)
chainlings_sprite(ATLAS board NAME ice_2 SOURCE board/ice.svg.in SIZE 128 128 PPU ${BOARD_PPU}
                  SET WHOLE inline SHARDS none CRACK1 inline CRACK2 none FROST none)
chainlings_sprite(ATLAS board NAME ice_1 SOURCE board/ice.svg.in SIZE 128 128 PPU ${BOARD_PPU}
                  SET WHOLE inline SHARDS none CRACK1 inline CRACK2 inline FROST none)
chainlings_sprite(ATLAS board NAME ice_0 SOURCE board/ice.svg.in SIZE 128 128 PPU ${BOARD_PPU}
                  SET WHOLE none SHARDS inline CRACK1 none CRACK2 none FROST none)
chainlings_sprite(ATLAS board NAME egg SOURCE board/egg.svg SIZE 128 128 PPU ${BOARD_PPU})
chainlings_sprite(ATLAS board NAME water SOURCE board/water.svg SIZE 128 128 PPU ${BOARD_PPU})
foreach(side_rot top:0 right:90 bottom:180 left:270)
  string(REPLACE ":" ";" side_rot "${side_rot}")
  list(GET side_rot 0 side)
  list(GET side_rot 1 rot)
  chainlings_sprite(ATLAS board NAME water_border_${side} SOURCE board/water_border.svg.in SIZE 128 128
                    PPU ${BOARD_PPU} SET ROT ${rot})
endforeach()
chainlings_sprite(ATLAS board NAME finish_star SOURCE board/finish_star.svg SIZE 128 128 PPU ${BOARD_PPU})
# Its pivot is the fingertip, so the hand stands on a cell's centre with its finger.
chainlings_sprite(ATLAS board NAME guide_hand SOURCE board/guide_hand.svg SIZE 128 128 PPU ${BOARD_PPU} PIVOT 0.31 0.92)
chainlings_sprite(ATLAS board NAME connect_line SOURCE board/connect_line.svg SIZE 128 48 PPU ${BOARD_PPU})
chainlings_sprite(ATLAS board NAME board_cell SOURCE board/board_cell.svg SIZE 128 128 PPU ${BOARD_PPU})

include("${CMAKE_CURRENT_LIST_DIR}/fx.cmake" OPTIONAL)
include("${CMAKE_CURRENT_LIST_DIR}/ui.cmake" OPTIONAL)
include("${CMAKE_CURRENT_LIST_DIR}/map.cmake" OPTIONAL)
