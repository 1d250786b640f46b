"""Regenerates every picture, sound, page and the music of the book from the sources in this folder."""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, HERE)

import sounds  # noqa: E402


def main():
    sounds.generate(os.path.join(ROOT, "src", "resources", "sounds"))


if __name__ == "__main__":
    main()
