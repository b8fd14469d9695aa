// SDL2's audio for emscripten, built from its own sources rather than emscripten's port, reaches two
// runtime functions from inline JavaScript, which the linker cannot see: include them here. The
// first also resumes the page's audio at the first click or touch, as browsers require.
DEFAULT_LIBRARY_FUNCS_TO_INCLUDE.push('$autoResumeAudioContext', '$dynCall');
