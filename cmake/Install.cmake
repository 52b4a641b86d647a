# Filled in by the packaging work: install rules, config package, pkg-config file.
