# Writes a picture file as the byte list of a tagged image block ("png" and the file's bytes),
# for a C array initialiser: cmake -DIN=<file.png> -DOUT=<file.inc> -P embedpicture.cmake
file(READ ${IN} content HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${content}")
string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n" bytes "${bytes}")
get_filename_component(name ${IN} NAME)
file(WRITE ${OUT} "// Generated from ${name} by tools/uigfx/embedpicture.cmake: do not edit.\n0x70,0x6e,0x67,\n${bytes}\n")
