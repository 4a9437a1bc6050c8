# Effect frames fx_<clip>_<n>: each clip is one template whose fields change from frame to frame.
# Per-frame values are given as "v0|v1|..." after the field name.

function(chainlings_fx_clip)
  cmake_parse_arguments(F "" "CLIP;SOURCE;PPU;FRAMES" "SIZE;SET;FRAME_SET" ${ARGN})
  math(EXPR last "${F_FRAMES} - 1")
  foreach(frame RANGE ${last})
    set(frame_set)
    set(pairs ${F_FRAME_SET})
    while(pairs)
      list(POP_FRONT pairs key values)
      string(REPLACE "|" ";" values "${values}")
      list(LENGTH values count)
      if(NOT count EQUAL F_FRAMES)
        message(FATAL_ERROR "fx clip ${F_CLIP}: ${key} has ${count} values for ${F_FRAMES} frames")
      endif()
      list(GET values ${frame} value)
      list(APPEND frame_set ${key} "${value}")
    endwhile()
    chainlings_sprite(ATLAS fx NAME fx_${F_CLIP}_${frame} SOURCE ${F_SOURCE} SIZE ${F_SIZE} PPU ${F_PPU}
                      SET ${F_SET} ${frame_set})
  endforeach()
endfunction()

chainlings_fx_clip(CLIP BombBurn SOURCE fx/spark.svg.in SIZE 48 48 PPU ${FX_PPU} FRAMES 4
  FRAME_SET ROT "0|22|45|67" R "16|20|14|19" R2 "12|10|14|11" HALO "16|20|14|22" CORE "4|5|3.5|5.5")
chainlings_fx_clip(CLIP BlitzH SOURCE fx/blitz_glow.svg.in SIZE 160 96 PPU ${FX_PPU} FRAMES 4
  SET W 160 H 96 XF "translate(0 0)"
  FRAME_SET OP "0.5|0.8|1|0.7" DX "0|4|8|12")
chainlings_fx_clip(CLIP BlitzV SOURCE fx/blitz_glow.svg.in SIZE 96 160 PPU ${FX_PPU} FRAMES 4
  SET W 96 H 160 XF "translate(96 0) rotate(90)"
  FRAME_SET OP "0.5|0.8|1|0.7" DX "0|4|8|12")
chainlings_fx_clip(CLIP Selected SOURCE fx/ring.svg.in SIZE 144 144 PPU ${FX_PPU} FRAMES 4
  FRAME_SET ROT "0|8|16|24" ROT2 "0|45|90|135" OP "1|0.85|1|0.85")
chainlings_fx_clip(CLIP Splash SOURCE fx/splash.svg.in SIZE 192 192 PPU ${FX_PPU} FRAMES 5
  FRAME_SET OP "1|1|0.9|0.6|0.3" FLASH "40|56|48|30|10" R "24|44|62|76|86" SW "12|9|6|4|2"
            SW2 "5|4|3|2|1" D "30|50|66|78|86" DX "26|43|57|68|75" DY "15|25|33|39|43" DR "7|6|5|4|3"
            D2 "20|38|52|62|70" DX2 "17|33|45|54|61" DY2 "10|19|26|31|35" DR2 "5|5|4|3|2")
chainlings_fx_clip(CLIP BombBlast SOURCE fx/blast.svg.in SIZE 224 224 PPU ${FX_SOFT_PPU} FRAMES 5
  FRAME_SET OP "1|1|1|0.8|0.45" FIRE "0.4|0.75|1.0|1.08|1.1" CORE "0.25|0.5|0.6|0.4|0.15" ROT "0|8|16|24|32"
            SMOKE "0|0.2|0.5|0.7|0.6" PUFF "30|44|58|70|78" PUFF2 "40|60|80|92|98")
set(zaps
  "M0 32 L60 24 L120 38 L180 26 L240 36 L300 24 L360 38 L420 28 L480 36 L528 32"
  "M0 32 L50 38 L110 26 L170 36 L230 24 L290 38 L350 26 L410 36 L470 26 L528 32"
  "M0 32 L70 26 L130 36 L190 28 L250 38 L310 26 L370 36 L430 24 L490 36 L528 32"
  "M0 32 L40 36 L100 28 L160 38 L220 26 L280 36 L340 28 L400 38 L460 26 L528 32")
list(JOIN zaps "|" zap_frames)
chainlings_fx_clip(CLIP BlitzHExecute SOURCE fx/beam.svg.in SIZE 528 64 PPU ${FX_SOFT_PPU} FRAMES 4
  SET W 528 H 64 XF "translate(0 0)"
  FRAME_SET OP "0.8|1|1|0.6" CY "24|18|21|28" CT "16|28|22|8" CR "8|14|11|4" ZAP "${zap_frames}")
chainlings_fx_clip(CLIP BlitzVExecute SOURCE fx/beam.svg.in SIZE 64 528 PPU ${FX_SOFT_PPU} FRAMES 4
  SET W 64 H 528 XF "translate(64 0) rotate(90)"
  FRAME_SET OP "0.8|1|1|0.6" CY "24|18|21|28" CT "16|28|22|8" CR "8|14|11|4" ZAP "${zap_frames}")
chainlings_fx_clip(CLIP GetStar SOURCE fx/sparkle.svg.in SIZE 128 128 PPU ${FX_PPU} FRAMES 5
  FRAME_SET OP "1|1|1|0.7|0.35" HALO "16|30|40|46|50" S "0.4|0.9|1.3|1.1|0.8" ROT "0|15|30|45|60"
            G "18|28|38|46|52" GR "3|5|6|5|3" GR2 "2|4|5|4|2")
chainlings_fx_clip(CLIP FinishStarBlast SOURCE fx/star_blast.svg.in SIZE 224 224 PPU ${FX_SOFT_PPU} FRAMES 5
  FRAME_SET OP "1|1|1|0.7|0.35" GLOW "30|60|90|104|110" ROT "0|10|20|30|40" RAY "40|70|96|106|110"
            S "3|4|3.4|2.2|1")

chainlings_sprite(ATLAS fx NAME fx_beam_h SOURCE fx/beam.svg.in SIZE 528 64 PPU ${FX_SOFT_PPU}
                  SET W 528 H 64 XF "translate(0 0)" OP 1 CY 22 CT 20 CR 10 ZAP "M0 32 L528 32")
chainlings_sprite(ATLAS fx NAME fx_beam_v SOURCE fx/beam.svg.in SIZE 64 528 PPU ${FX_SOFT_PPU}
                  SET W 64 H 528 XF "translate(64 0) rotate(90)" OP 1 CY 22 CT 20 CR 10 ZAP "M0 32 L528 32")
