#include <gtest/gtest.h>

#ifdef __SANITIZE_ADDRESS__
// Keeps the graphics driver loaded: once it is unloaded, its static memory looks like a nameless leak.
extern "C" int dlclose(void*) {
    return 0;
}
#endif

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
