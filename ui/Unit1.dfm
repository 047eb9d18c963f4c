object Form1: TForm1
  Left = 616
  Top = 141
  Width = 700
  Height = 559
  Caption = 'Form1'
  Color = clBtnFace
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -13
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  OldCreateOrder = False
  OnCreate = FormCreate
  OnPaint = FormOnPaint
  PixelsPerInch = 120
  TextHeight = 16
  object Panel1: TPanel
    Left = -8
    Top = 448
    Width = 689
    Height = 73
    Caption = ' '
    TabOrder = 0
    object Label1: TLabel
      Left = 8
      Top = 16
      Width = 61
      Height = 16
      Caption = 'RADIUS:='
    end
    object Label2: TLabel
      Left = 200
      Top = 16
      Width = 56
      Height = 16
      Caption = 'SPEED:='
    end
    object Edit1: TEdit
      Left = 8
      Top = 40
      Width = 89
      Height = 24
      TabOrder = 0
      Text = '100'
      OnChange = Edit1Change
      OnKeyPress = Edit1KeyPress
    end
    object Button1: TButton
      Left = 104
      Top = 40
      Width = 81
      Height = 25
      Caption = 'Stop'
      TabOrder = 1
      OnClick = Button1Click
    end
    object TrackBar1: TTrackBar
      Left = 192
      Top = 40
      Width = 489
      Height = 17
      Max = 90
      Min = 1
      Orientation = trHorizontal
      Frequency = 1
      Position = 45
      SelEnd = 0
      SelStart = 0
      TabOrder = 2
      TickMarks = tmBottomRight
      TickStyle = tsAuto
      OnChange = TrackBar1Change
    end
  end
  object Timer1: TTimer
    Interval = 100
    OnTimer = Timer1Timer
    Left = 8
    Top = 16
  end
end
