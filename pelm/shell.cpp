namespace pelm {}
