namespace menu {}
