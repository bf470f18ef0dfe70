// SDL is brought up once per process by whichever platform part needs it first.
