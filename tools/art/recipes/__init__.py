"""Recipe modules. Each module exposes ENTRIES (a list of artlib.Entry) and
FIT_NOTES (a short text on which design points its sizes were fitted to).
Modules are found by name, so adding a level is adding a file here."""

import importlib
import pkgutil


def modules():
    names = sorted(m.name for m in pkgutil.iter_modules(__path__) if not m.name.startswith("_"))
    return [importlib.import_module(__name__ + "." + n) for n in names]


def all_entries():
    seen = {}
    out = []
    for mod in modules():
        for e in getattr(mod, "ENTRIES", []):
            if e.file in seen:
                raise SystemExit("duplicate image %s in %s and %s" % (e.file, seen[e.file], mod.__name__))
            seen[e.file] = mod.__name__
            out.append(e)
    return out
