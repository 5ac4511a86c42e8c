"""Reads what a Windows shortcut (.lnk, the Shell Link binary format) points
at: the target's local path from its link information and the icon
location from its string data."""
import struct

HAS_ID_LIST = 0x01
HAS_LINK_INFO = 0x02
STRING_FLAGS = (("name", 0x04), ("relative_path", 0x08), ("working_dir", 0x10),
                ("arguments", 0x20), ("icon_location", 0x40))
IS_UNICODE = 0x80
HEADER_SIZE = 0x4C
LINK_CLSID = bytes.fromhex("0114020000000000c000000000000046")


class ShellLinkError(ValueError):
    pass


def _c_string(data, offset, wide):
    if wide:
        end = offset
        while data[end:end + 2] != b"\0\0":
            end += 2
        return data[offset:end].decode("utf-16-le")
    end = data.index(b"\0", offset)
    return data[offset:end].decode("latin-1")


def _local_path(data, start):
    size, header_size, flags, _vol, base, _net, suffix = struct.unpack_from("<7I", data, start)
    if not flags & 0x1:
        return None
    if header_size >= 0x24:
        base_w, suffix_w = struct.unpack_from("<2I", data, start + 28)
        return _c_string(data, start + base_w, True) + _c_string(data, start + suffix_w, True)
    return _c_string(data, start + base, False) + _c_string(data, start + suffix, False)


def read(path):
    """Returns a dict with 'target' (or None) and the string data present."""
    with open(path, "rb") as f:
        data = f.read()
    if len(data) < HEADER_SIZE or struct.unpack_from("<I", data, 0)[0] != HEADER_SIZE \
            or data[4:20] != LINK_CLSID:
        raise ShellLinkError(f"{path} is not a shell link")
    flags = struct.unpack_from("<I", data, 20)[0]
    icon_index = struct.unpack_from("<i", data, 56)[0]
    pos = HEADER_SIZE
    if flags & HAS_ID_LIST:
        pos += 2 + struct.unpack_from("<H", data, pos)[0]
    result = {"target": None, "icon_index": icon_index}
    if flags & HAS_LINK_INFO:
        result["target"] = _local_path(data, pos)
        pos += struct.unpack_from("<I", data, pos)[0]
    wide = bool(flags & IS_UNICODE)
    for name, bit in STRING_FLAGS:
        if not flags & bit:
            continue
        count = struct.unpack_from("<H", data, pos)[0]
        pos += 2
        width = 2 if wide else 1
        raw = data[pos:pos + count * width]
        pos += count * width
        # Some writers count the terminating NUL too.
        result[name] = raw.decode("utf-16-le" if wide else "latin-1").rstrip("\0")
    return result


if __name__ == "__main__":
    import sys
    for p in sys.argv[1:]:
        print(p, read(p))
