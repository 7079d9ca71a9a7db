namespace dashboard {}
