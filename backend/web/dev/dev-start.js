// Starts the program (the bare page used until the real one is built).
KelvoUtilities();
