#!/usr/bin/env python3
"""Checks the winget manifests the build made against the published schemas (version 1.6.0).

The required fields, their types and patterns are those of winget-cli's
schemas/JSON/manifests/v1.6.0/manifest.{version,defaultLocale,installer}.1.6.0.json; the check
also holds the manifests to each other and to the installer they describe: one identifier and
version, ManifestVersion 1.6.0 or later, the installer's SHA-256, a nullsoft per-user installer.

Usage: check_winget.py WINGET_DIR SETUP_EXE VERSION
"""
import hashlib
import re
import sys
from pathlib import Path

import yaml

IDENTIFIER = r'^[^\.\s\\/:\*\?"<>\|\x01-\x1f]{1,32}(\.[^\.\s\\/:\*\?"<>\|\x01-\x1f]{1,32}){1,7}$'
VERSION = r'^[^\\/:\*\?"<>\|\x01-\x1f]+$'
LOCALE = r'^([a-zA-Z]{2,3}|[iI]-[a-zA-Z]+|[xX]-[a-zA-Z]{1,8})(-[a-zA-Z]{1,8})*$'
UINT16 = r'(0|[1-9][0-9]{0,3}|[1-5][0-9]{4}|6[0-4][0-9]{3}|65[0-4][0-9]{2}|655[0-2][0-9]|6553[0-5])'
MANIFEST_VERSION = rf'^{UINT16}(\.{UINT16}){{2}}$'
URL = r'^([Hh][Tt][Tt][Pp][Ss]?)://.+$'
SHA256 = r'^[A-Fa-f0-9]{64}$'

# Field: (pattern or None, minimum length, maximum length), for each manifest's required fields.
REQUIRED = {
    "version": {
        "PackageIdentifier": (IDENTIFIER, 1, 128),
        "PackageVersion": (VERSION, 1, 128),
        "DefaultLocale": (LOCALE, 1, 20),
        "ManifestType": (r"^version$", 1, None),
        "ManifestVersion": (MANIFEST_VERSION, 1, None),
    },
    "defaultLocale": {
        "PackageIdentifier": (IDENTIFIER, 1, 128),
        "PackageVersion": (VERSION, 1, 128),
        "PackageLocale": (LOCALE, 1, 20),
        "Publisher": (None, 2, 256),
        "PackageName": (None, 2, 256),
        "License": (None, 3, 512),
        "ShortDescription": (None, 3, 256),
        "ManifestType": (r"^defaultLocale$", 1, None),
        "ManifestVersion": (MANIFEST_VERSION, 1, None),
    },
    "installer": {
        "PackageIdentifier": (IDENTIFIER, 1, 128),
        "PackageVersion": (VERSION, 1, 128),
        "ManifestType": (r"^installer$", 1, None),
        "ManifestVersion": (MANIFEST_VERSION, 1, None),
    },
}
INSTALLER_REQUIRED = {
    "Architecture": (r"^(x86|x64|arm|arm64|neutral)$", 1, None),
    "InstallerUrl": (URL, 1, 2048),
    "InstallerSha256": (SHA256, 64, 64),
}
INSTALLER_TYPES = {"msix", "msi", "appx", "exe", "zip", "inno", "nullsoft", "wix", "burn", "pwa",
                   "portable"}

problems = []


def check_fields(name, data, fields):
    for field, (pattern, shortest, longest) in fields.items():
        value = data.get(field)
        if not isinstance(value, str):
            problems.append(f"{name}: {field} is missing or not a string ({value!r})")
            continue
        if len(value) < shortest or (longest is not None and len(value) > longest):
            problems.append(f"{name}: {field} has {len(value)} characters")
        if pattern and not re.match(pattern, value):
            problems.append(f"{name}: {field} {value!r} does not match {pattern}")


def load(path):
    # Every scalar a string where the schema wants one: YAML would read 1.10 as a number.
    with open(path, encoding="utf-8") as file:
        return yaml.load(file, Loader=yaml.BaseLoader)


def main():
    folder, setup, version = Path(sys.argv[1]), Path(sys.argv[2]), sys.argv[3]
    manifests = {}
    for path in sorted(folder.glob("*.yaml")):
        data = load(path)
        kind = data.get("ManifestType")
        if kind not in REQUIRED:
            problems.append(f"{path.name}: ManifestType {kind!r} is none of {sorted(REQUIRED)}")
            continue
        if kind in manifests:
            problems.append(f"{path.name}: a second {kind} manifest")
        manifests[kind] = (path.name, data)
        check_fields(path.name, data, REQUIRED[kind])
        found = tuple(int(part) for part in data.get("ManifestVersion", "0.0.0").split("."))
        if found < (1, 6, 0):
            problems.append(f"{path.name}: ManifestVersion {data.get('ManifestVersion')} is below 1.6.0")
        identifier = data.get("PackageIdentifier", "")
        expected_name = {"version": f"{identifier}.yaml",
                         "defaultLocale": f"{identifier}.locale.{data.get('PackageLocale')}.yaml",
                         "installer": f"{identifier}.installer.yaml"}[kind]
        if path.name != expected_name:
            problems.append(f"{path.name}: winget looks for it as {expected_name}")
    if set(manifests) != set(REQUIRED):
        problems.append(f"manifests found: {sorted(manifests)}; needed: {sorted(REQUIRED)}")
    else:
        for field in ("PackageIdentifier", "PackageVersion"):
            values = {data[field] for _, data in manifests.values()}
            if len(values) != 1:
                problems.append(f"{field} differs between the manifests: {sorted(values)}")
        if manifests["version"][1]["PackageVersion"] != version:
            problems.append(f"PackageVersion is not {version}")
        if manifests["version"][1]["DefaultLocale"] != manifests["defaultLocale"][1]["PackageLocale"]:
            problems.append("the default locale's manifest is not for DefaultLocale")
        check_installer(manifests["installer"][1], setup)
    for problem in problems:
        print(problem, file=sys.stderr)
    if problems:
        return 1
    print(f"{folder}: {len(manifests)} manifests, schema fields and the installer's hash check out")
    return 0


def check_installer(data, setup):
    installers = data.get("Installers")
    if not isinstance(installers, list) or not installers:
        problems.append("installer: Installers is missing or empty")
        return
    digest = hashlib.sha256(setup.read_bytes()).hexdigest()
    for number, installer in enumerate(installers):
        name = f"installer: Installers[{number}]"
        check_fields(name, installer, INSTALLER_REQUIRED)
        # InstallerType is required at the root or in each installer.
        kind = installer.get("InstallerType", data.get("InstallerType"))
        if kind not in INSTALLER_TYPES:
            problems.append(f"{name}: InstallerType {kind!r}")
        if kind != "nullsoft":
            problems.append(f"{name}: the installer is made by NSIS, not {kind!r}")
        if installer.get("Scope", data.get("Scope")) != "user":
            problems.append(f"{name}: Scope is not user")
        if installer.get("InstallerSha256", "").lower() != digest:
            problems.append(f"{name}: InstallerSha256 is not the SHA-256 of {setup.name}")
        if not installer.get("InstallerUrl", "").endswith("/" + setup.name):
            problems.append(f"{name}: InstallerUrl does not name {setup.name}")
    if not data.get("ProductCode"):
        problems.append("installer: no ProductCode, by which winget finds the installed program")


if __name__ == "__main__":
    sys.exit(main())
