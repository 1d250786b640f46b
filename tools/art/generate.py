"""Regenerates every picture, sound, page and the music of the book from the sources in this folder."""
import os
import sys

import cairo

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, HERE)

import controls  # noqa: E402
import music  # noqa: E402
import pages  # noqa: E402
import preview  # noqa: E402
import scenes  # noqa: E402
import screens  # noqa: E402
import tl1  # noqa: E402
import sounds  # noqa: E402
from style import from_array, load_page_colors, rgb_of, save  # noqa: E402

BITMAPS = os.path.join(ROOT, "src", "resources", "bitmaps")


def generate_controls(page_colors):
    top_bottom, left_right = controls.border_pieces()
    save(top_bottom, os.path.join(BITMAPS, "TopBottomBorder.png"))
    save(left_right, os.path.join(BITMAPS, "LeftRightBorder.png"))
    for name, s in controls.buttons().items():
        save(s, os.path.join(BITMAPS, name + ".png"))
    for g in range(8):
        save(controls.tab(page_colors[1 + 28 * g: 29 + 28 * g]), os.path.join(BITMAPS, f"{91 + g}.png"))
    # One set of swatch layers, tinted by the program: each colour must come out as its own picture.
    well, masks = controls.swatch_layers()
    for c in range(1, 225):
        drawn = rgb_of(controls.swatch(page_colors[c]))
        if not (controls.tint_swatch(well, masks, page_colors[c]) == drawn).all():
            sys.exit(f"the swatch layers do not give the picture of colour {c}")
    save(well, os.path.join(BITMAPS, "SwatchWell.png"))
    save(masks, os.path.join(BITMAPS, "SwatchMasks.png"))


BOOK = os.path.join(ROOT, "book", "Save1001")
AREAS = os.path.join(HERE, "areas")


def generate_pages(page_colors):
    """Writes the three files of each page and the list of its areas; returns what the preview needs."""
    os.makedirs(BOOK, exist_ok=True)
    os.makedirs(AREAS, exist_ok=True)
    made = {}
    for number, (title, draw, color) in scenes.PAGES.items():
        stem = f"p{number:04d}"
        area, areas = pages.build(draw(), stem)
        print(f"{stem} {title}: {len(areas)} areas, smallest {min(a[3] for a in areas)} pixels")
        tl1.write_mono(os.path.join(BOOK, stem + "b.tl1"), area)
        top = pages.top_image(title, color)
        tl1.write_true_color(os.path.join(BOOK, stem + "a.tl1"), top)
        solution = pages.shrink(pages.colored(area, areas, page_colors), pages.SOLUTION_SIZE)
        tl1.write_true_color(os.path.join(BOOK, stem + "c.tl1"), solution)
        with open(os.path.join(AREAS, stem + ".txt"), "w") as f:
            f.write(f"# {title}: one area a line, as x y colour-index pixels (x, y: a point inside it)\n")
            for x, y, c, n in areas:
                f.write(f"{x} {y} {c} {n}\n")
        made[number] = (title, color, area, top, solution)
    return made


def generate_screens():
    for name, draw in (("DotPattern", screens.dot_pattern), ("IntroScr", screens.intro_picture),
                       ("AboutTextFrame", screens.about_frame),
                       ("SolutionAreYouSureFrame", screens.solution_question_frame),
                       ("SolutionFrame", screens.solution_frame), ("PrintFrame", screens.print_frame),
                       ("EndingScrn", screens.ending_screen)):
        save(draw(), os.path.join(BITMAPS, name + ".png"))
    save(screens.edit_cursor(), os.path.join(ROOT, "src", "resources", "cursors", "EditCursor.png"))
    save(screens.icon(32), os.path.join(ROOT, "src", "resources", "icons", "CBKIcon.png"))
    icons = os.path.join(ROOT, "packaging", "icons")
    os.makedirs(icons, exist_ok=True)
    for size in (48, 128, 256):
        save(screens.icon(size), os.path.join(icons, f"tallyhue-{size}.png"))


def main():
    os.makedirs(BITMAPS, exist_ok=True)
    page_colors = load_page_colors(os.path.join(ROOT, "src", "pages", "PageColors.h"))
    if "--no-sounds" not in sys.argv:
        sounds.generate(os.path.join(ROOT, "src", "resources", "sounds"))
    generate_controls(page_colors)
    generate_screens()
    music.generate(os.path.join(ROOT, "book", "TLH1.mid"))
    made = generate_pages(page_colors)
    save(controls.titles({n: (t, c) for n, (t, c, *_) in made.items()}), os.path.join(BITMAPS, "Titles.png"))
    if "--preview" in sys.argv:
        write_previews(made)


def write_previews(made):
    out = os.path.join(HERE, "preview")
    os.makedirs(out, exist_ok=True)
    for number, (title, color, area, top, solution) in made.items():
        screen = preview.page_screen(BITMAPS, from_array(top), pages.page_surface(area), number)
        save(screen, os.path.join(out, f"page{number:02d}.png"))
        save(from_array(solution), os.path.join(out, f"solution{number:02d}.png"))
    intro = preview.intro_screen(BITMAPS)
    save(intro, os.path.join(out, "intro.png"))
    last = os.path.join(out, "page07.png")
    screen = cairo.ImageSurface.create_from_png(last)
    save(preview.dialog_on(screen, BITMAPS, "AboutTextFrame", [("OKButtonUp", 114, 296)]),
         os.path.join(out, "about.png"))
    save(preview.dialog_on(screen, BITMAPS, "SolutionAreYouSureFrame",
                           [("YesButtonUp", 20, 226), ("NoButtonUp", 164, 226)]), os.path.join(out, "ask.png"))
    save(preview.dialog_on(screen, BITMAPS, "SolutionFrame", [("OKButtonUp", 90, 226)],
                           from_array(made[7][4])), os.path.join(out, "solution.png"))
    save(preview.dialog_on(screen, BITMAPS, "EndingScrn", [("QuitBtnUpEnd", 450, 696)]),
         os.path.join(out, "ending.png"))


if __name__ == "__main__":
    main()
