"""Two facts about a Windows program file (PE image) that the package checks
need: whether two copies are the same program, and whether it carries an
icon for shortcuts and the uninstall entry to show."""
import struct

RT_GROUP_ICON = 14


def _pe_header(image):
    offset = struct.unpack_from("<I", image, 0x3C)[0]
    if image[offset:offset + 4] != b"PE\0\0":
        raise ValueError("not a PE image")
    return offset


def same_program(a, b):
    """Whether two copies are the same but for the link time and checksum in
    their headers, which stripping each copy renews."""
    def masked(image):
        image = bytearray(image)
        header = _pe_header(image)
        image[header + 8:header + 12] = bytes(4)  # TimeDateStamp
        image[header + 88:header + 92] = bytes(4)  # the optional header's CheckSum
        return image
    return masked(a) == masked(b)


def _sections(image, header):
    count, optional_size = struct.unpack_from("<H", image, header + 6)[0], \
        struct.unpack_from("<H", image, header + 20)[0]
    table = header + 24 + optional_size
    for i in range(count):
        _, virtual_size, address, raw_size, raw_offset = struct.unpack_from("<8sIIII", image,
                                                                            table + 40 * i)
        yield address, max(virtual_size, raw_size), raw_offset


def has_icon(image):
    """Whether the resources hold an icon group (RT_GROUP_ICON)."""
    header = _pe_header(image)
    magic = struct.unpack_from("<H", image, header + 24)[0]
    directories = header + 24 + (112 if magic == 0x20B else 96)
    rva, size = struct.unpack_from("<II", image, directories + 2 * 8)  # the resource table
    if size == 0:
        return False
    for address, length, raw in _sections(image, header):
        if address <= rva < address + length:
            root = raw + rva - address
            named, numbered = struct.unpack_from("<HH", image, root + 12)
            entries = root + 16 + 8 * named
            return any(struct.unpack_from("<I", image, entries + 8 * i)[0] == RT_GROUP_ICON
                       for i in range(numbered))
    return False
