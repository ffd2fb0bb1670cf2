// placeholder until the terminal platform lands
