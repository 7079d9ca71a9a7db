namespace chatting {}
