// Resource numbers of the naive clock's face pictures, shared by its resource script and code.
#pragma once

#define NAIVE_DIGIT_0 200 /* digits 0-9 are 200-209 */
#define NAIVE_BLANK 210
#define NAIVE_COLON 211
#define NAIVE_SLASH 212
#define NAIVE_LEFT_CAP 213
#define NAIVE_RIGHT_CAP 214
