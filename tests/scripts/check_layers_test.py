#!/usr/bin/env python3
"""The layer rules of scripts/check-layers, over a small made-up module graph."""
import importlib.machinery
import importlib.util
import sys
import unittest
from pathlib import Path

SCRIPT = Path(__file__).resolve().parents[2] / "scripts/check-layers"
loader = importlib.machinery.SourceFileLoader("check_layers", str(SCRIPT))
spec = importlib.util.spec_from_loader("check_layers", loader)
check = importlib.util.module_from_spec(spec)
loader.exec_module(check)

FOLDERS = {
    "core_api": "app/core/services/api",
    "shared_people": "app/shared/people",
    "chat_list": "app/domain/chat/list",
    "contacts_book": "app/domain/contacts/book",
    "chat_inbox": "app/features/chat/inbox",
    "chat_cards": "app/features/chat/cards",
    "feature_home": "app/features/home",
    "feature_settings": "app/features/settings",
    "feature_about": "app/features/settings/about",
    "bootstrap": "app/bootstrap",
}


class LayerRules(unittest.TestCase):
    def faults(self, name, other):
        graph = "".join(f"{module} {folder}{' ' + other if module == name else ''}\n"
                        for module, folder in FOLDERS.items())
        return check.layer_faults(*check.read_graph(graph))

    def test_each_link(self):
        cases = [
            # A feature on shared state, and chat's modules on each other, are fine.
            ("feature_home", "chat_list", False),
            ("chat_inbox", "chat_cards", False),
            ("feature_settings", "feature_about", False),
            ("chat_list", "contacts_book", False),
            ("chat_list", "shared_people", False),
            ("bootstrap", "chat_inbox", False),
            # Another feature's module, or an upward link, is not.
            ("feature_home", "chat_inbox", True),
            ("chat_cards", "feature_about", True),
            ("chat_list", "chat_inbox", True),
            ("chat_list", "bootstrap", True),
            ("shared_people", "contacts_book", True),
            ("core_api", "chat_list", True),
        ]
        for name, other, fault in cases:
            with self.subTest(f"{name} -> {other}"):
                found = self.faults(name, other)
                self.assertEqual(bool(found), fault, found)
                if fault:
                    self.assertTrue(all(f.startswith(f"{name} depends on {other}") for f in found), found)


if __name__ == "__main__":
    sys.exit(unittest.main())
