# Opening: up to the user PC on Table 'A', interact, power it on and open its desktop.
aim GameManager.UserPC
click GameManager.Interactor
click userPCBtn
wait 1
click ScreenBtn
