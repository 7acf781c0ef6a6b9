;;
;; ACAD.PAT - the hatch patterns of the host's support folder.
;; Each pattern is a header line "*NAME, description" and one line per
;; family of parallel lines: "angle, x-origin, y-origin, delta-x, delta-y
;; [, dash, gap, ...]" in drawing units at scale 1 (angles in degrees;
;; delta-x shifts each next line along itself, delta-y is the distance
;; between lines; positive dashes are drawn, negative ones are gaps, 0 is
;; a dot). SOLID is filled; its line only stands in for the name.
;;

*SOLID, Solid fill
45, 0,0, 0,.125

*ANSI31, ANSI Iron, Brick, Stone masonry
45, 0,0, 0,3.175

*ANSI32, ANSI Steel
45, 0,0, 0,9.525
45, 4.49013,0, 0,9.525

*ANSI37, ANSI Lead, Zinc, Magnesium, Sound/Heat/Elec Insulation
45, 0,0, 0,3.175
135, 0,0, 0,3.175

*ISOLATIE, Isolatie: zigzag tussen twee randen
63.434949, 0,0, 2.236068,2.236068, 2.236068,-2.236068
116.565051, 1,2, 2.236068,2.236068, 2.236068,-2.236068

*NET, Vierkant raster
0, 0,0, 0,3.175
90, 0,0, 0,3.175

*DOTS, Punten
0, 0,0, .79375,1.5875, 0,-1.5875
