/* A tiny loadable module for the module tests. */
int lv_test_answer(void) { return 42; }
