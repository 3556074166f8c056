#include "framework/viewstack/ViewStackListener.h"
