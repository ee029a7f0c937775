"""Reads the PNG pictures out of a colour bitmap font (the OpenType tables cmap, CBLC and CBDT)."""
import struct


class BitmapFont:
    def __init__(self, data):
        self.data = data
        (count,) = self.read("H", 4)
        self.tables = dict(self.read("4s4xI", 12 + 16 * index) for index in range(count))

    def read(self, fields, offset):
        return struct.unpack_from(">" + fields, self.data, offset)

    def glyph(self, character):
        cmap = self.tables[b"cmap"]
        (count,) = self.read("H", cmap + 2)
        subtables = (cmap + self.read("I", cmap + 8 + 8 * index)[0] for index in range(count))
        segmented = next(subtable for subtable in subtables if self.read("H", subtable) == (12,))
        (groups,) = self.read("I", segmented + 12)
        for group in range(groups):
            first, last, glyph = self.read("III", segmented + 16 + 12 * group)
            if first <= ord(character) <= last:
                return glyph + ord(character) - first
        raise LookupError(f"the font has no U+{ord(character):X}")

    def picture(self, character):
        """The width, height and PNG bytes of a character."""
        glyph = self.glyph(character)
        cblc = self.tables[b"CBLC"]
        ranges, count = self.read("I4xI", cblc + 8)
        for index in range(count):
            first, last, offset = self.read("HHI", cblc + ranges + 8 * index)
            subtable = cblc + ranges + offset
            index_format, image_format, images = self.read("HHI", subtable)
            if first <= glyph <= last and (index_format, image_format) == (1, 17):
                image = self.tables[b"CBDT"] + images + self.read("I", subtable + 8 + 4 * (glyph - first))[0]
                height, width, length = self.read("BB3xI", image)
                return width, height, self.data[image + 9:image + 9 + length]
        raise LookupError(f"the font has no PNG picture of U+{ord(character):X}")
