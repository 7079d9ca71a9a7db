namespace auth {}
