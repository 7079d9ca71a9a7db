namespace foundation {}
