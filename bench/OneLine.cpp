// The floor for the text front end's benchmark: a C++ program that prints
// one line and ends.
#include <iostream>

int main()
{
    std::cout << "Brask Halvane Dimension Scaling Program\n";
}
