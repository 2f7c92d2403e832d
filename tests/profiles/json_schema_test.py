#!/usr/bin/env python3
"""config-profiles --format json against docs/profiles-tool.schema.json: each
command's output in its main paths, its errors and its edge cases validates
against that command's schema, and the exit status is the documented one.

Usage: json_schema_test.py TOOL SCHEMA SHIPPED_PROFILES"""
import json
import os
import subprocess
import sys
import tempfile

import jsonschema

tool, schema_path, shipped = sys.argv[1:4]
with open(schema_path, encoding="utf-8") as f:
    schema = json.load(f)
validator_class = jsonschema.validators.validator_for(schema)
validator_class.check_schema(schema)

folder = tempfile.mkdtemp(prefix="profiles-schema-")


def database(name, text, encoding="utf-8"):
    path = os.path.join(folder, name)
    with open(path, "wb") as f:
        f.write(text.encode(encoding))
    return path


broken = database("broken.xml", "<Profiles>\n  <P></Q></Profiles>")
slips = database("slips.xml", "<Profiles><P><Search>VMware\\S</Search><Vsync/></P><Q><Vendor>x</Vendor></Q></Profiles>")
stops = database("stops.xml", "<Profiles><P><Search>(a+)+$</Search></P></Profiles>")
wide = database("wide.xml", "\ufeff<Profiles>\n<P><Search>x</Search><16bit/></P></Profiles>", "utf-16-le")
no_profiles = database("none.xml", "<Other/>")
missing = os.path.join(folder, "missing.xml")

# (command, arguments, exit status)
cases = [
    ("check", ["check", shipped], 0),
    ("check", ["check", slips], 2),
    ("check", ["check", broken, missing, wide], 2),
    ("explain", ["explain", "--profiles", shipped, "--id", "10de:2206", "--memory", "64", "--depths", "32"], 0),
    ("explain", ["explain", "--profiles", shipped, "--vendor", "2", "--device", "1", "--depths", "16"], 1),
    ("explain", ["explain", "--profiles", shipped, "--description", "Some Unknown Adapter"], 0),
    ("explain", ["explain", "--profiles", shipped, "--description", "x", "--depths", "16"], 0),
    ("explain", ["explain", "--profiles", stops, "--description", "a" * 254 + "b"], 2),
    ("explain", ["explain", "--profiles", broken, "--vendor", "1"], 2),
    ("explain", ["explain", "--profiles", wide, "--vendor", "1"], 2),
    ("explain", ["explain", "--profiles", no_profiles, "--vendor", "1"], 2),
    ("coverage", ["coverage", "--profiles", shipped, "--memory", "2048"], 0),
    ("coverage", ["coverage", "--profiles", broken], 2),
]

failures = 0
for command, args, status in cases:
    run = subprocess.run([tool, *args, "--format=json"], capture_output=True, text=True)
    label = " ".join(a if len(a) < 40 else a[:20] + "..." for a in args)
    try:
        document = json.loads(run.stdout)
        # The command's own shape, with the shared definitions beside it.
        sub = dict(schema["$defs"][command])
        sub["$defs"] = schema["$defs"]
        errors = list(validator_class(sub).iter_errors(document))
    except json.JSONDecodeError as e:
        errors = ["no JSON on standard output: %s; stderr: %s" % (e, run.stderr)]
    if run.returncode != status:
        errors.append("exit status %d, not %d; stderr: %s" % (run.returncode, status, run.stderr))
    for error in errors:
        failures += 1
        print("%s: %s" % (label, getattr(error, "message", error)))
print("%d cases, %d failures" % (len(cases), failures))
sys.exit(1 if failures else 0)
