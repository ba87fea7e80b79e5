"""Puts the browser build together: python3 assemble.py CMAKE_BUILD NODE_MODULES OUT.

OUT gets the page, the game's .js, .wasm and .data, the navigation module, the web app
manifest, icons drawn here, and a service worker whose cache is named after the content,
so a new build replaces the old one on the phone and the game starts offline."""
import hashlib
import json
import pathlib
import shutil
import struct
import sys
import zlib

HERE = pathlib.Path(__file__).resolve().parent
NAV_PACKAGES = {
    "core.js": "@recast-navigation/core/dist/index.mjs",
    "recast-navigation.wasm.js": "@recast-navigation/wasm/dist/recast-navigation.wasm.js",
    "recast-navigation.wasm.wasm": "@recast-navigation/wasm/dist/recast-navigation.wasm.wasm",
    "LICENSE-recast-navigation-js.txt": "@recast-navigation/core/LICENSE",
}


def png(size):
    """A square icon: a small maze of walls on dark stone with a glowing exit."""
    cells = 7
    walls = ["#######", "#   # #", "# # # #", "# #   #", "# #####", "#     #", "##### #"]
    img = bytearray()
    for y in range(size):
        img.append(0)
        for x in range(size):
            cx, cy = x * cells // size, y * cells // size
            wall = walls[cy][cx] == "#"
            exit_cell = (cx, cy) == (5, 6)
            if exit_cell:
                rgb = (255, 214, 80)
            elif wall:
                rgb = (92, 104, 128)
            else:
                rgb = (18, 20, 30)
            img += bytes(rgb)
    raw = zlib.compress(bytes(img), 9)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", raw) + chunk(b"IEND", b""))


def main():
    build, modules, out = (pathlib.Path(a) for a in sys.argv[1:4])
    if out.exists():
        shutil.rmtree(out)
    (out / "nav").mkdir(parents=True)
    (out / "icons").mkdir()
    for name in ("maze.js", "maze.wasm", "maze.data"):
        shutil.copy2(build / name, out / name)
    for name, src in NAV_PACKAGES.items():
        shutil.copy2(modules / src, out / "nav" / name)
    shutil.copy2(HERE.parent / "platform/nav/web/nav-bridge.mjs", out / "nav/bridge.js")
    for name in ("index.html", "manifest.webmanifest"):
        shutil.copy2(HERE / name, out / name)
    for size in (192, 512):
        (out / "icons" / f"icon-{size}.png").write_bytes(png(size))
    files = sorted(p.relative_to(out).as_posix() for p in out.rglob("*") if p.is_file())
    digest = hashlib.sha256()
    for f in files:
        digest.update(f.encode() + (out / f).read_bytes())
    worker = (HERE / "sw.js").read_text()
    worker = worker.replace("__CACHE__", "maze-" + digest.hexdigest()[:12])
    worker = worker.replace("__FILES__", json.dumps(["./"] + files))
    (out / "sw.js").write_text(worker)


if __name__ == "__main__":
    main()
