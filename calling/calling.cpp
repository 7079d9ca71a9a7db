namespace calling {}
