namespace user_interface {}
