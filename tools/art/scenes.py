"""The six line drawings of the book, as scenes of filled and outlined shapes (colour indexes of the
page palette give the finished picture)."""
import math

from pages import Scene

SKY, SKY2, GRASS, GRASS2, LEAF, SUN, YELLOW = 152, 72, 181, 179, 172, 12, 218
RED, ORANGE, BROWN, TAN, PINK, ROSE, PURPLE, LILAC = 117, 35, 101, 100, 49, 43, 19, 131
WHITE, GREY, DARKGREY, BLUE, SEA, NAVY, SPACE, CREAM, SAND, TEAL = 56, 55, 87, 38, 148, 33, 141, 224, 104, 162


def sun(s, cx, cy, r, rays=10):
    for i in range(rays):
        a = 2 * math.pi * i / rays
        b = math.pi / rays * 0.6
        s.poly([(cx + (r + 6) * math.cos(a - b), cy + (r + 6) * math.sin(a - b)),
                (cx + (r + 30) * math.cos(a), cy + (r + 30) * math.sin(a)),
                (cx + (r + 6) * math.cos(a + b), cy + (r + 6) * math.sin(a + b))], ORANGE)
    s.circle(cx, cy, r, SUN)
    s.curve([(cx - r * 0.45, cy + r * 0.25), (cx, cy + r * 0.6), (cx + r * 0.45, cy + r * 0.25)])
    for dx in (-1, 1):
        s.circle(cx + dx * r * 0.35, cy - r * 0.2, r * 0.12, NAVY)


def blob(s, cx, cy, r, color, bumps=5, depth=0.15):
    def path(c):
        for i in range(73):
            a = 2 * math.pi * i / 72
            rr = r * (1 + depth * math.sin(bumps * a))
            (c.move_to if i == 0 else c.line_to)(cx + rr * math.cos(a), cy + rr * math.sin(a))
        c.close_path()
    s.shape(color, path)


def flower(s, cx, cy, r, petal_color, center=YELLOW):
    s.rect(cx - 3, cy, 6, 540 - cy, LEAF)
    for i in range(5):
        a = 2 * math.pi * i / 5 - math.pi / 2
        s.ellipse(cx + r * math.cos(a), cy + r * math.sin(a), r * 0.75, r * 0.5, petal_color, a)
    s.circle(cx, cy, r * 0.55, center)


def house():
    s = Scene(SKY)
    sun(s, 90, 80, 42)
    blob(s, 330, 70, 42, WHITE, 7, 0.08)
    blob(s, 620, 95, 34, WHITE, 7, 0.08)
    s.shape(GRASS, lambda c: (c.move_to(0, 380), c.curve_to(250, 330, 560, 350, 844, 390),
                              c.line_to(844, 540), c.line_to(0, 540), c.close_path()))
    s.rect(250, 210, 300, 220, CREAM)                               # house
    s.rect(470, 120, 40, 80, RED)                                   # chimney
    s.poly([(225, 215), (400, 95), (575, 215)], RED)                # roof
    s.circle(400, 165, 22, WHITE)                                   # round attic window
    s.rect(375, 320, 56, 110, BROWN, r=10)                          # door
    s.circle(420, 378, 6, YELLOW)
    for wx in (280, 460):
        for i in range(2):
            for j in range(2):
                s.rect(wx + i * 30, 245 + j * 30, 26, 26, SKY2)
        s.rect(wx - 8, 305, 76, 14, TAN)                            # flower box
    s.poly([(375, 432), (431, 432), (470, 540), (336, 540)], SAND)  # path
    s.rect(640, 250, 34, 180, BROWN)                                # tree trunk
    blob(s, 657, 215, 85, LEAF, 7, 0.12)
    for ax, ay in ((620, 190), (690, 170), (700, 240), (630, 255), (660, 140)):
        s.circle(ax, ay, 11, RED)
    for fx, col in ((60, PINK), (150, PURPLE), (770, YELLOW), (215, ROSE)):
        flower(s, fx, 440, 18, col, ORANGE if col == YELLOW else YELLOW)
    # a butterfly
    s.ellipse(560, 150, 18, 13, LILAC, -0.5)
    s.ellipse(592, 150, 18, 13, LILAC, 0.5)
    s.ellipse(576, 152, 4, 14, NAVY)
    return s


def sea():
    s = Scene(SEA)
    s.shape(SAND, lambda c: (c.move_to(0, 470), c.curve_to(200, 440, 600, 500, 844, 455),
                             c.line_to(844, 540), c.line_to(0, 540), c.close_path()))
    for x, h, col in ((60, 190, LEAF), (110, 140, GRASS2), (720, 210, LEAF), (780, 150, GRASS2)):
        s.shape(col, lambda c, x=x, h=h: (c.move_to(x - 12, 500), c.curve_to(x - 40, 500 - h / 2, x + 20, 500 - h * 0.7,
                                                                             x, 500 - h),
                                          c.curve_to(x + 40, 500 - h * 0.7, x - 10, 500 - h / 2, x + 14, 500),
                                          c.close_path()))
    # the big fish
    s.poly([(560, 270), (650, 200), (640, 270), (650, 340)], ORANGE)
    s.ellipse(430, 270, 150, 95, YELLOW)
    for i, x in enumerate((360, 430, 500)):
        # Each stripe keeps a clear band of body between its ends and the body's outline, where the
        # body is lowest across the stripe's width (x - 14 to x + 38).
        far = max(abs(x - 14 - 430), abs(x + 38 - 430))
        half = 95 * math.sqrt(1 - (far / 150) ** 2) - 16
        top, bottom = 270 - half, 270 + half
        if x == 430:
            bottom = 318  # ends under the side fin, so that no piece of it shows below the fin
        s.shape(ORANGE if i % 2 else RED, lambda c, x=x, top=top, bottom=bottom: (
            c.move_to(x - 14, top), c.curve_to(x + 10, 230, x + 10, 310, x - 14, bottom), c.line_to(x + 14, bottom),
            c.curve_to(x + 38, 310, x + 38, 230, x + 14, top), c.close_path()))
    s.poly([(410, 180), (470, 130), (500, 185)], ORANGE)            # top fin
    s.ellipse(432, 322, 30, 14, ORANGE, 0.5)                        # side fin, clear of the first stripe
    s.circle(322, 245, 21, WHITE)                                   # eye, clear of the body outline
    s.circle(316, 245, 10, NAVY)
    s.curve([(290, 300), (305, 312), (322, 306)])
    for fx, fy, col in ((150, 120, PINK), (700, 400, PURPLE), (200, 380, TEAL)):
        s.poly([(fx + 35, fy), (fx + 60, fy - 18), (fx + 60, fy + 18)], col)
        s.ellipse(fx, fy, 40, 24, col)
        s.circle(fx - 20, fy - 4, 6, WHITE)
    for bx, by, r in ((250, 190, 12), (240, 150, 9), (262, 115, 14), (640, 110, 16), (668, 70, 10), (610, 60, 8),
                      (90, 250, 10), (780, 300, 12)):
        s.circle(bx, by, r, WHITE)
    s.star(420, 490, 34, RED)                                       # starfish
    s.shape(PINK, lambda c: (c.move_to(560, 505), c.curve_to(560, 450, 640, 450, 640, 505), c.close_path()))
    s.circle(330, 500, 14, LILAC)                                   # a pebble
    return s


def dinosaur():
    s = Scene(SKY2)
    s.poly([(560, 330), (650, 130), (700, 130), (800, 330)], BROWN)   # volcano
    s.poly([(650, 130), (700, 130), (690, 160), (675, 145), (660, 165)], ORANGE)
    blob(s, 675, 75, 36, GREY, 5, 0.2)
    s.rect(0, 330, 844, 210, GRASS)
    sun(s, 90, 80, 38)
    # tail, body, neck, head
    s.shape(GRASS2, lambda c: (c.move_to(220, 340), c.curve_to(150, 330, 90, 360, 40, 420),
                               c.curve_to(120, 400, 180, 395, 240, 400), c.close_path()))
    for i, x in enumerate((260, 300, 340, 380, 420)):
        s.poly([(x - 22, 300 - i * 3), (x, 245 - i * 5), (x + 22, 300 - i * 3)], ORANGE)   # back plates
    s.ellipse(340, 360, 130, 80, GRASS2)
    s.shape(GRASS2, lambda c: (c.move_to(420, 320), c.curve_to(460, 260, 470, 220, 480, 180),
                               c.line_to(530, 190), c.curve_to(520, 250, 500, 320, 460, 380), c.close_path()))
    s.ellipse(520, 175, 55, 36, GRASS2)
    s.circle(530, 165, 10, WHITE)
    s.circle(533, 165, 4, NAVY)
    s.curve([(530, 192), (550, 200), (568, 188)])
    for lx in (260, 310, 380, 420):
        s.rect(lx, 410, 36, 70, GRASS2, r=10)
        s.rect(lx - 4, 470, 44, 16, TAN, r=7)
    for sx, sy, r in ((290, 340, 16), (340, 380, 20), (390, 335, 14), (250, 385, 12)):
        s.circle(sx, sy, r, LEAF)
    s.ellipse(340, 385, 70, 30, CREAM)                               # belly
    # a palm tree
    s.shape(TAN, lambda c: (c.move_to(700, 480), c.curve_to(690, 400, 720, 320, 740, 260),
                            c.line_to(760, 264), c.curve_to(742, 330, 715, 400, 730, 480), c.close_path()))
    for a in (-2.6, -1.9, -1.2, -0.5, 0.2):
        s.ellipse(750 + 48 * math.cos(a), 255 + 30 * math.sin(a), 50, 15, LEAF, a)
    s.ellipse(600, 470, 28, 36, CREAM)                               # an egg with spots
    s.circle(593, 460, 6, PINK)
    s.circle(608, 480, 7, PINK)
    for fx in (100, 180, 796):  # the last one clear of the page's right edge
        blob(s, fx, 500, 22, GRASS2, 6, 0.25)
    return s


def rocket():
    s = Scene(SPACE)
    for i, (x, y) in enumerate(((60, 60), (200, 120), (330, 40), (480, 90), (760, 60), (800, 200), (90, 300),
                                (60, 470), (520, 480), (800, 420), (700, 500), (260, 480))):
        s.star(x, y, 16 + (i % 3) * 4, YELLOW)
    s.circle(150, 200, 62, ORANGE)                                    # planet with a ring
    s.ellipse(150, 200, 100, 22, PINK, -0.3)
    s.ellipse(150, 200, 70, 12, SPACE, -0.3)
    s.shape(ORANGE, lambda c: (c.arc(150, 200, 62, math.pi - 0.3 + 0.15, 2 * math.pi - 0.3 - 0.15), c.close_path()))
    s.circle(680, 330, 70, GREY)                                      # moon
    for cx, cy, r in ((650, 300, 14), (700, 350, 18), (690, 295, 9), (655, 365, 10)):
        s.circle(cx, cy, r, DARKGREY)
    s.circle(200, 410, 40, TEAL)
    s.circle(190, 400, 14, LEAF)
    s.circle(214, 426, 9, LEAF)
    # the rocket, leaning as it flies
    s.poly([(395, 470), (420, 530), (445, 470)], ORANGE)             # flame
    s.poly([(405, 470), (420, 505), (435, 470)], YELLOW)
    s.poly([(360, 400), (330, 470), (380, 455)], RED)                # fins
    s.poly([(480, 400), (510, 470), (460, 455)], RED)
    s.shape(WHITE, lambda c: (c.move_to(375, 470), c.curve_to(355, 360, 370, 250, 420, 160),
                              c.curve_to(470, 250, 485, 360, 465, 470), c.close_path()))
    s.shape(RED, lambda c: (c.move_to(397, 200), c.curve_to(405, 185, 412, 172, 420, 160),
                            c.curve_to(428, 172, 435, 185, 443, 200), c.close_path()))
    s.circle(420, 285, 30, BLUE)
    s.circle(420, 285, 18, SKY)
    s.rect(382, 370, 76, 22, BLUE, r=6)
    s.rect(412, 470 - 60, 16, 55, RED, r=5)
    # a comet
    s.poly([(560, 150), (720, 100), (575, 175)], LILAC)
    s.circle(565, 163, 18, WHITE)
    return s


def farm():
    s = Scene(SKY)
    blob(s, 430, 70, 40, WHITE, 7, 0.08)
    sun(s, 760, 70, 36)
    s.shape(GRASS2, lambda c: (c.move_to(0, 300), c.curve_to(200, 230, 400, 260, 560, 310),
                               c.line_to(0, 330), c.close_path()))
    s.rect(0, 310, 844, 230, GRASS)
    s.rect(60, 170, 220, 200, RED)                                    # barn
    s.poly([(40, 175), (170, 80), (300, 175)], BROWN)
    s.rect(150, 110, 40, 40, CREAM)                                   # hay loft
    s.rect(120, 260, 100, 110, WHITE)                                 # door
    s.poly([(126, 266), (214, 266), (170, 310)], RED)
    s.poly([(126, 364), (214, 364), (170, 320)], RED)
    s.poly([(126, 272), (126, 358), (162, 315)], RED)
    s.poly([(214, 272), (214, 358), (178, 315)], RED)
    for i in range(4):                                                # fence
        s.rect(340 + i * 140, 300, 22, 90, TAN, r=4)
    s.rect(320, 318, 470, 14, TAN)
    s.rect(320, 352, 470, 14, TAN)
    # the cow
    s.ellipse(500, 430, 110, 60, WHITE)
    for lx in (420, 460, 540, 575):
        s.rect(lx, 460, 24, 65, WHITE, r=6)
        s.rect(lx, 510, 24, 15, DARKGREY, r=4)
    for sx, sy, r in ((470, 410, 22), (540, 440, 18), (520, 395, 12)):
        blob(s, sx, sy, r, NAVY, 4, 0.2)
    s.ellipse(630, 380, 42, 36, WHITE)
    s.ellipse(645, 400, 26, 16, PINK)
    s.circle(636, 398, 4, NAVY)
    s.circle(654, 398, 4, NAVY)
    s.circle(620, 368, 6, NAVY)
    s.poly([(600, 350), (590, 325), (612, 345)], CREAM)
    s.poly([(655, 345), (672, 322), (665, 350)], CREAM)
    # the pig
    s.ellipse(200, 460, 70, 45, PINK)
    s.circle(260, 440, 32, PINK)
    s.ellipse(285, 448, 14, 11, ROSE)
    s.circle(258, 430, 4, NAVY)
    s.poly([(242, 412), (248, 392), (262, 410)], ROSE)
    for lx in (160, 215):
        s.rect(lx, 495, 18, 30, PINK, r=5)
    s.curve([(130, 450), (118, 440), (128, 430), (122, 420)])
    # a chick
    s.ellipse(760, 480, 32, 26, YELLOW)
    s.circle(785, 448, 18, YELLOW)
    s.poly([(800, 445), (815, 450), (800, 455)], ORANGE)
    s.circle(788, 443, 3, NAVY)
    for fx, col in ((700, ROSE), (810, PURPLE)):
        s.circle(fx, 380, 12, col)
        s.circle(fx, 380, 5, YELLOW)
    return s


def castle():
    s = Scene(SKY2)
    for i, col in enumerate((RED, ORANGE, YELLOW, GRASS, BLUE, PURPLE)):   # a rainbow, outermost first
        r = 300 - i * 22
        s.shape(col, lambda c, r=r: (c.arc(422, 330, r, math.pi, 2 * math.pi), c.close_path()))
    s.shape(SKY2, lambda c: (c.arc(422, 330, 168, math.pi, 2 * math.pi), c.close_path()))
    blob(s, 110, 90, 38, WHITE, 7, 0.08)
    blob(s, 740, 70, 34, WHITE, 7, 0.08)
    s.rect(0, 400, 844, 140, GRASS)
    s.shape(SEA, lambda c: (c.move_to(0, 470), c.curve_to(300, 440, 550, 500, 844, 465),
                            c.line_to(844, 510), c.curve_to(550, 540, 300, 480, 0, 515), c.close_path()))
    s.rect(260, 250, 324, 200, GREY)                                  # wall
    for i in range(7):                                                # battlements
        s.rect(262 + i * 48, 226, 30, 26, GREY)
    for tx in (200, 584):                                             # towers
        s.rect(tx, 190, 60, 260, DARKGREY)
        s.poly([(tx - 12, 192), (tx + 30, 100), (tx + 72, 192)], RED)
        s.rect(tx + 30, 50, 4, 52, BROWN)
        s.poly([(tx + 34, 52), (tx + 70, 64), (tx + 34, 78)], YELLOW)
        s.rect(tx + 18, 240, 24, 40, CREAM, r=12)
        s.rect(tx + 18, 330, 24, 40, CREAM, r=12)
    s.rect(392, 170, 60, 90, DARKGREY)                                # middle tower
    s.poly([(384, 172), (422, 100), (460, 172)], PURPLE)
    s.rect(420, 60, 4, 42, BROWN)
    s.poly([(424, 62), (458, 72), (424, 84)], ROSE)
    s.circle(422, 215, 16, CREAM)
    s.shape(BROWN, lambda c: (c.move_to(380, 450), c.line_to(380, 375), c.arc(422, 375, 42, math.pi, 2 * math.pi),
                              c.line_to(464, 450), c.close_path()))   # gate
    for wx in (300, 520):
        s.rect(wx, 300, 30, 45, CREAM, r=14)
    for fx, col in ((60, ROSE), (130, YELLOW), (720, PINK), (790, LILAC)):
        s.circle(fx, 425, 13, col)
        s.circle(fx, 425, 5, ORANGE)
    return s


# book page number: (title, drawing, colour of its heading strip)
PAGES = {
    7: ("My House", house, (1.0, 0.55, 0.45)),
    9: ("Fish in the Sea", sea, (0.35, 0.65, 1.0)),
    11: ("Dino Friends", dinosaur, (0.45, 0.78, 0.35)),
    15: ("To the Stars", rocket, (0.55, 0.45, 0.9)),
    49: ("On the Farm", farm, (1.0, 0.7, 0.25)),
    0: ("The Castle", castle, (0.95, 0.45, 0.7)),
}
