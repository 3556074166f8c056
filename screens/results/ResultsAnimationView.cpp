#include "screens/results/ResultsAnimationView.h"
