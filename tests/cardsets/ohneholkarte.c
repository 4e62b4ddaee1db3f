/* A library that loads fine but offers no holkarte. */
__attribute__((visibility("default"))) int holkarten(void) { return 0; }
