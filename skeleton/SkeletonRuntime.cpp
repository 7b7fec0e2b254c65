// The skeletal-animation runtime's sources live beside this file.
