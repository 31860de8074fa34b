#pragma once
// Ids of the options dialog's templates and controls, shared by the resource
// script and the code.
//
// The names are the controls' names in the record's field table
// (record_fields.h), which says which field each settings control edits;
// control_ids.h links each name to its id here. Ids stay clear of 1000-1999,
// which the system's controls use inside (a drop-down's edit is 1001).

#define IDD_OPTIONS 100
#define IDD_GENERAL 101
#define IDD_DYNAMICS 102
#define IDD_LIGHTING 103
#define IDD_CAMERA 104
#define IDD_STYLES 105
#define IDD_STYLE_NAME 106

#define IDC_TrackBar2 2000
#define IDC_TrackBar5 2001
#define IDC_TrackBar4 2002
#define IDC_TrackBar6 2003
#define IDC_CheckBox3 2004
#define IDC_CheckBox4 2005
#define IDC_ColorSelector1 2006
#define IDC_CheckBox5 2007
#define IDC_ComboBox1 2008
#define IDC_CheckBox6 2009
#define IDC_Edit1 2010
#define IDC_TrackBar3 2011
#define IDC_ComboBox2 2012
#define IDC_CheckBox7 2013
#define IDC_ComboBox3 2014
#define IDC_TrackBar7 2015
#define IDC_TrackBar1 2016
#define IDC_TrackBar8 2017
#define IDC_CheckBox2 2018
#define IDC_ColorSelector2 2019
#define IDC_CheckBox1 2020
#define IDC_CheckBox8 2021
#define IDC_TrackBar10 2022
#define IDC_TrackBar9 2023
#define IDC_CheckBox9 2026

#define IDC_PageControl1 2100
#define IDC_GLSceneViewer1 2101
#define IDC_Button1 2102
#define IDC_Button2 2103
#define IDC_ComboBox4 2104
#define IDC_Button4 2105
#define IDC_Button5 2106
#define IDC_LbButton4 2107
#define IDC_NAME_PROMPT 2110
#define IDC_NAME_EDIT 2111
