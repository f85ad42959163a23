// Resource identifiers shared by the resource script and the code.
#pragma once

#define IDI_CLOCK 1
#define IDB_DIGIT_0 100 /* digits 0-9 are 100-109 */
#define IDB_BLANK 110
#define IDB_COLON 111
#define IDB_SLASH 112
#define IDB_LEFT_CAP 113
#define IDB_RIGHT_CAP 114
#define IDB_HELP 120
