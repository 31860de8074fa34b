#pragma once
// Ids of the options dialog's templates and controls, shared by the resource
// script and the code.
//
// control_ids.h links each settings field to the id of the control that edits
// it here. Ids stay clear of 1000-1999, which the system's controls use inside
// (a drop-down's edit is 1001).

#define IDD_OPTIONS 100
#define IDD_GENERAL 101
#define IDD_DYNAMICS 102
#define IDD_LIGHTING 103
#define IDD_CAMERA 104
#define IDD_STYLES 105
#define IDD_STYLE_NAME 106

#define IDC_MOLECULE_COUNT 2000
#define IDC_MOLECULE_SIZE 2001
#define IDC_ATOMS_PER_MOLECULE 2002
#define IDC_ATOM_RADIUS 2003
#define IDC_RANDOM_RADIUS 2004
#define IDC_RANDOM_COLOR 2005
#define IDC_ATOM_COLOR 2006
#define IDC_DISTRIBUTE 2007
#define IDC_BACKGROUND 2008
#define IDC_USE_CUSTOM_IMAGE 2009
#define IDC_CUSTOM_IMAGE_PATH 2010
#define IDC_MOVING_SPEED 2011
#define IDC_BEHAVIOR 2012
#define IDC_BACKGROUND_FIXED 2013
#define IDC_BACKGROUND_MOTION 2014
#define IDC_BACKGROUND_SPEED 2015
#define IDC_LIGHT_INTENSITY 2016
#define IDC_LIGHT_ATTENUATION 2017
#define IDC_DYNAMIC_LIGHTING 2018
#define IDC_LIGHT_COLOR 2019
#define IDC_LIGHT_AFFECTS_BACKGROUND 2020
#define IDC_CAMERA_TRACKING 2021
#define IDC_CAMERA_UPDATE_FREQUENCY 2022
#define IDC_CAMERA_Z 2023
#define IDC_PREVIEW_ON_STYLE_CHANGE 2026

#define IDC_SHEETS 2100
#define IDC_PREVIEW 2101
#define IDC_OK 2102
#define IDC_APPLY 2103
#define IDC_STYLE_LIST 2104
#define IDC_SAVE_STYLE 2105
#define IDC_DELETE_STYLE 2106
#define IDC_BROWSE 2107
#define IDC_NAME_PROMPT 2110
#define IDC_NAME_EDIT 2111
