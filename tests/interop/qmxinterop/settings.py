"""The environment file as the program writes it: a u32 version, then the
settings block, written here field by field so that tests can make files
the program must read and know byte for byte what it must write back.

Integers are little-endian; strings carry the archive length prefix (a byte,
or 0xFF and a u16, or 0xFF, 0xFFFF and a u32)."""

import struct
from dataclasses import dataclass, field, replace

ENVIRONMENT_VERSION = 2
SCHEMA = 3
SPARE_BYTES = 980


def archive_string(text: str) -> bytes:
    data = text.encode("latin-1")
    n = len(data)
    if n < 0xFF:
        prefix = struct.pack("<B", n)
    elif n < 0xFFFE:
        prefix = struct.pack("<BH", 0xFF, n)
    else:
        prefix = struct.pack("<BHI", 0xFF, 0xFFFF, n)
    return prefix + data


@dataclass
class Font:
    height: int = -12
    width: int = 0
    escapement: int = 0
    orientation: int = 0
    weight: int = 400
    italic: int = 0
    underline: int = 0
    strike_out: int = 0
    charset: int = 0
    out_precision: int = 3      # OUT_STROKE_PRECIS
    clip_precision: int = 2     # CLIP_STROKE_PRECIS
    quality: int = 1            # DRAFT_QUALITY
    pitch_and_family: int = 0x22  # VARIABLE_PITCH | FF_SWISS
    face: str = "Arial"

    def encode(self) -> bytes:
        face = self.face.encode("latin-1")[:31]
        return struct.pack("<5i8B", self.height, self.width, self.escapement, self.orientation, self.weight,
                           self.italic, self.underline, self.strike_out, self.charset, self.out_precision,
                           self.clip_precision, self.quality, self.pitch_and_family) + face.ljust(32, b"\0")


@dataclass
class Settings:
    """The settings record's stored fields, with the program's defaults."""
    font: Font = field(default_factory=Font)
    view_flags: tuple = (1,) * 7
    confirm_file_replace: int = 1
    confirm_system_files: int = 1
    beep_when_done: int = 1
    open_zip_when_done: int = 1
    default_zip_folder: str = "C:\\My Zip files"
    unzip_beep: int = 1
    open_target_folder: int = 1
    default_unzip_folder: str = "C:\\Unzipped"
    tree_option: int = 1
    # new, changed, unchanged, orphaned, non Keenpack, abandoned
    filters: tuple = (1, 1, 1, 1, 1, 1)
    keep_old_editions: int = 0
    flag_after_keep_old: int = 1
    keep_orphans: int = 1
    show_advanced_buttons: int = 0
    no_replace_prompt: int = 1
    spare: bytes = bytes(SPARE_BYTES)
    subfolders_zip: int = 1
    subfolders_unzip: int = 1
    compression_level: int = 2
    temporary_folder: str = "C:\\TEMP"
    further_ints: tuple = (0, 0)
    keep_tree: int = 1
    rebuild_tree: int = 1
    eol_translation: int = 0
    convert_lf_to_crlf: int = 0
    include_folder_entries: int = 0
    use_password: int = 0
    confirm_diskette_erase: int = 1
    control_panel_left: int = 0
    control_panel_top: int = 0
    path_mode: int = 0
    option_flag8: int = 0
    option_flag9: int = 0

    def encode(self, schema: int = SCHEMA, password: str = "") -> bytes:
        u32 = lambda *values: struct.pack("<%dI" % len(values), *[v & 0xFFFFFFFF for v in values])
        assert len(self.spare) == SPARE_BYTES
        return b"".join([
            struct.pack("<H", schema),
            self.font.encode(),
            u32(*self.view_flags, self.confirm_file_replace, self.confirm_system_files, self.beep_when_done,
                self.open_zip_when_done),
            archive_string(self.default_zip_folder),
            u32(self.unzip_beep, self.open_target_folder),
            archive_string(self.default_unzip_folder),
            u32(self.tree_option),
            u32(*self.filters, self.keep_old_editions, self.flag_after_keep_old, self.keep_orphans,
                self.show_advanced_buttons, self.no_replace_prompt),
            self.spare,
            u32(self.subfolders_zip, self.subfolders_unzip, self.compression_level),
            archive_string(self.temporary_folder),
            u32(*self.further_ints, self.keep_tree, self.rebuild_tree, self.eol_translation,
                self.convert_lf_to_crlf),
            u32(0),   # the archive date is not kept
            u32(self.include_folder_entries, self.use_password),
            archive_string(password),
            u32(self.confirm_diskette_erase, self.control_panel_left, self.control_panel_top, self.path_mode,
                self.option_flag8, self.option_flag9),
        ])

    def as_loaded(self, schema: int = SCHEMA) -> "Settings":
        """What the program holds after loading this block: no password kept,
        and a schema-2 block's forced fields."""
        loaded = replace(self, use_password=0)
        if schema == 2:
            loaded = replace(loaded, open_zip_when_done=0, open_target_folder=1, filters=(1,) * 6,
                             keep_old_editions=0, keep_orphans=1, flag_after_keep_old=1, show_advanced_buttons=0,
                             no_replace_prompt=0)
        return loaded


def environment_file(settings: Settings, schema: int = SCHEMA, version: int = ENVIRONMENT_VERSION,
                     trailer: bytes = b"", password: str = "") -> bytes:
    return struct.pack("<I", version) + settings.encode(schema, password) + trailer
