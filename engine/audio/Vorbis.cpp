// stb_vorbis, built once here: its C code keeps warnings ours would turn into errors.
#define STB_VORBIS_NO_STDIO
#include <stb/stb_vorbis.h>
