namespace notifications {}
