# Interface pictures, sized in 480 x 800 canvas pixels and rasterised at twice that (2 px per
# canvas pixel). The full-screen backdrops are soft and large, so they are baked at canvas size
# (1 px per canvas pixel) to keep the atlases small.
#
# They lie in several atlases, by the scenes that need them, so that a scene waits only for its
# own: `startup` (the start-up scene's logo and backdrop), `common` (buttons, icons, popups and
# objective cells of every later scene), `menus` (home, loading and map), `game` (the game scene's
# backdrop and HUD) and `ads` (the house ads). `ui` loads the first four; the house ads load their
# own when it is there (a page fetches it last).

set(UI_BG_PPU 1)

# ui_sprite(ATLAS name source w h ...): w x h canvas pixels.
function(ui_sprite atlas name source w h)
  math(EXPR pw "${w} * 2")
  math(EXPR ph "${h} * 2")
  chainlings_sprite(ATLAS ${atlas} NAME ${name} SOURCE ui/${source} SIZE ${pw} ${ph} PPU ${UI_PPU} ${ARGN})
endfunction()

chainlings_atlas_group(ui startup common menus game)

# The start-up scene's
ui_sprite(startup logo logo.svg 400 160)
set(SHOWN_PIECES board.monster_blue board.monster_green board.monster_purple board.monster_red board.monster_yellow)
chainlings_sprite(ATLAS startup NAME home_bg SOURCE ui/home_bg.svg SIZE 480 800 PPU ${UI_BG_PPU} USES ${SHOWN_PIECES})

# The game scene's
chainlings_sprite(ATLAS game NAME game_bg SOURCE ui/game_bg.svg SIZE 480 800 PPU ${UI_BG_PPU})
ui_sprite(game hud_bar hud_bar.svg 480 120)
ui_sprite(game hud_star_on star.svg.in 28 28 SET FILL "url(#gold)" LINE "#7c2d12" LIT inline)
ui_sprite(game hud_star_off star.svg.in 28 28 SET FILL "url(#slot)" LINE "#1e293b" LIT none)
ui_sprite(game banner_ribbon banner_ribbon.svg 440 120)

# Every later scene's
ui_sprite(common star_big_on star.svg.in 96 96 SET FILL "url(#gold)" LINE "#7c2d12" LIT inline)
ui_sprite(common star_big_off star.svg.in 96 96 SET FILL "url(#slot)" LINE "#1e293b" LIT none)
ui_sprite(common popup_panel popup_panel.svg 400 500)

set(BUTTON_green "#22c55e" "#bbf7d0" "#15803d" "#14532d")
set(BUTTON_blue  "#3b82f6" "#bfdbfe" "#1d4ed8" "#1e3a8a")
set(BUTTON_red   "#ef4444" "#fecaca" "#b91c1c" "#7f1d1d")
foreach(colour green blue red)
  list(GET BUTTON_${colour} 0 main)
  list(GET BUTTON_${colour} 1 light)
  list(GET BUTTON_${colour} 2 dark)
  list(GET BUTTON_${colour} 3 line)
  ui_sprite(common button_${colour} button.svg.in 200 72 SET C_MAIN "${main}" C_LIGHT "${light}" C_DARK "${dark}" C_LINE "${line}")
endforeach()
ui_sprite(common button_round button_round.svg 72 72)

foreach(icon pause play restart next home close sound_on sound_off hint_on hint_off watch rate moves time help settings)
  ui_sprite(common icon_${icon} icon_${icon}.svg 48 48)
endforeach()

# The objective cells: one picture for each objective id, colours first.
foreach(colour IN LISTS CHAINLINGS_COLOURS)
  ui_sprite(common objective_${colour} ../board/monster_${colour}.svg.in 56 56 SET SEL_ON none SEL_OFF inline)
endforeach()
ui_sprite(common objective_score objective_score.svg 56 56)
ui_sprite(common objective_egg ../board/egg.svg 56 56)
ui_sprite(common objective_crystal objective_crystal.svg 56 56)
ui_sprite(common objective_candy ../board/ice.svg.in 56 56 SET WHOLE inline SHARDS none CRACK1 none CRACK2 none FROST inline)

# Home, loading and map
chainlings_sprite(ATLAS menus NAME loading_bg SOURCE ui/loading_bg.svg SIZE 480 800 PPU ${UI_BG_PPU}
                  USES board.monster_blue board.monster_red board.monster_yellow board.monster_green)

ui_sprite(menus map_button_unlocked map_button.svg.in 72 72
          SET C_MAIN "#f59e0b" C_LIGHT "#fef08a" C_DARK "#c2410c" C_LINE "#7c2d12" LOCK none)
ui_sprite(menus map_button_locked map_button.svg.in 72 72
          SET C_MAIN "#94a3b8" C_LIGHT "#e2e8f0" C_DARK "#475569" C_LINE "#1e293b" LOCK inline)
ui_sprite(menus map_marker map_marker.svg 64 64)

ui_sprite(menus tutorial_1 tutorial_1.svg 360 440
          USES board.monster_blue_selected board.monster_green board.monster_red board.monster_yellow board.monster_purple)
ui_sprite(menus tutorial_2 tutorial_2.svg 360 440
          USES board.bomb_red board.blitz_h_green board.blitz_v_red board.monster_red_selected)
ui_sprite(menus tutorial_3 tutorial_3.svg 360 440
          USES board.shovel_blue board.mineral_blue board.dirt board.egg board.ice_3 board.ice_1 common.objective_score
               board.monster_purple)

# The house ads', with a close button of their own so they need no other atlas
ui_sprite(ads ad_banner ad_banner.svg 320 50 USES board.monster_blue board.monster_yellow)
ui_sprite(ads ad_close icon_close.svg 48 48)
ui_sprite(ads ad_interstitial ad_interstitial.svg 480 800
          USES startup.logo board.monster_blue_selected board.monster_red_selected board.monster_yellow_selected
               board.monster_green board.monster_purple)

ui_sprite(common mark_passed mark.svg.in 32 32
          SET C_MAIN "#22c55e" C_LIGHT "#bbf7d0" C_DARK "#15803d" C_LINE "#14532d" GLYPH "M19 33 L28 42 L45 23")
ui_sprite(common mark_failed mark.svg.in 32 32
          SET C_MAIN "#ef4444" C_LIGHT "#fecaca" C_DARK "#b91c1c" C_LINE "#7f1d1d" GLYPH "M22 22 L42 42 M42 22 L22 42")
ui_sprite(common fill_white fill_white.svg 8 8)
