"""Facts about a Windows program file (PE image) that the package checks
need: whether two copies are the same program, whether it carries an icon
for shortcuts and the uninstall entry to show, and what it imports."""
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


def _is_pe32_plus(image, header):
    return struct.unpack_from("<H", image, header + 24)[0] == 0x20B


def _directory(image, header, index):
    """The (rva, size) of one of the optional header's data directories."""
    directories = header + 24 + (112 if _is_pe32_plus(image, header) else 96)
    return struct.unpack_from("<II", image, directories + index * 8)


def _file_offset(image, header, rva):
    for address, length, raw in _sections(image, header):
        if address <= rva < address + length:
            return raw + rva - address
    raise ValueError(f"address {rva:#x} is in no section")


def _c_string(image, offset):
    return image[offset:image.index(b"\0", offset)].decode("ascii")


def has_icon(image):
    """Whether the resources hold an icon group (RT_GROUP_ICON)."""
    header = _pe_header(image)
    rva, size = _directory(image, header, 2)  # the resource table
    if size == 0:
        return False
    root = _file_offset(image, header, rva)
    named, numbered = struct.unpack_from("<HH", image, root + 12)
    entries = root + 16 + 8 * named
    return any(struct.unpack_from("<I", image, entries + 8 * i)[0] == RT_GROUP_ICON
               for i in range(numbered))


def imports(image):
    """The functions the loader must find before the program runs: a dict
    from each DLL's name (as the image spells it) to the names it imports
    from it; an import by ordinal reads as "#<ordinal>"."""
    header = _pe_header(image)
    rva, size = _directory(image, header, 1)  # the import table
    result = {}
    if size == 0:
        return result
    wide = _is_pe32_plus(image, header)
    thunk_size, ordinal_flag = (8, 1 << 63) if wide else (4, 1 << 31)
    descriptor = _file_offset(image, header, rva)
    while True:
        lookup, _, _, name, first = struct.unpack_from("<IIIII", image, descriptor)
        if name == 0:
            return result
        names = result.setdefault(_c_string(image, _file_offset(image, header, name)), [])
        thunk = _file_offset(image, header, lookup or first)
        while True:
            entry = struct.unpack_from("<Q" if wide else "<I", image, thunk)[0]
            if entry == 0:
                break
            if entry & ordinal_flag:
                names.append(f"#{entry & 0xFFFF}")
            else:
                names.append(_c_string(image, _file_offset(image, header, entry & 0x7FFFFFFF) + 2))
            thunk += thunk_size
        descriptor += 20
