"""Where every control sits on the 1024 x 768 screen, as the program places them."""
COMMAND_BUTTONS = {  # name: (x, y, w, h)
    "Quit": (13, 20, 128, 50),
    "Print": (885, 15, 64, 60),
    "Clear": (447, 15, 64, 60),
    "Solve": (513, 15, 64, 60),
    "Info": (951, 15, 64, 60),
    "Up": (350, 694, 64, 60),
    "Down": (609, 694, 64, 60),
}
TABS = [(x, 9, 60, 65) for x in (154, 228, 302, 376, 589, 663, 737, 811)]  # ids 2000-2007
SWATCHES = (  # ids 2008-2035: a U down the left, along the bottom, up the right
    [(15, 109 + 65 * i, 64, 64) for i in range(10)]
    + [(80 + 65 * i, 694, 64, 64) for i in range(4)]
    + [(689 + 65 * i, 694, 64, 64) for i in range(5)]
    + [(949, 629 - 65 * i, 64, 64) for i in range(9)]
)
PAGE_AREA = (90, 90, 844, 588)
TOP_IMAGE = (90, 90, 844, 48)
PAGE = (90, 138, 844, 540)
TITLE = (414, 705, 196, 40)
INTRO_PICTURE = (282, 150, 460, 468)
INTRO_OK = (450, 538, 128, 50)
assert len(SWATCHES) == 28
