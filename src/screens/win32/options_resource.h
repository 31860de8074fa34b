#pragma once
// Ids of the options dialog's templates and controls, shared by the resource
// script and the code.
//
// A settings control's id is IDC_FIELD_BASE plus the index of the field it
// edits in the record's field table (record_fields.h), so the dialog finds each
// field's control, and from the control's window class its kind, without a
// binding table of its own. The names are the controls' names. Ids stay clear of
// 1000-1999, which the system's controls use inside (a drop-down's edit is 1001).

#define IDD_OPTIONS 100
#define IDD_GENERAL 101
#define IDD_DYNAMICS 102
#define IDD_LIGHTING 103
#define IDD_CAMERA 104
#define IDD_STYLES 105
#define IDD_STYLE_NAME 106

#define IDC_FIELD_BASE 2000
#define IDC_TrackBar2 2000       /* MoleculeCount */
#define IDC_TrackBar5 2001       /* MoleculeSize */
#define IDC_TrackBar4 2002       /* AtomsPerMolecule */
#define IDC_TrackBar6 2003       /* AtomRadius */
#define IDC_CheckBox3 2004       /* RandomRadius */
#define IDC_CheckBox4 2005       /* RandomColor */
#define IDC_ColorSelector1 2006  /* AtomColor */
#define IDC_CheckBox5 2007       /* Distribute */
#define IDC_ComboBox1 2008       /* BackgroundIndex */
#define IDC_CheckBox6 2009       /* UseCustomImage */
#define IDC_Edit1 2010           /* CustomImagePath */
#define IDC_TrackBar3 2011       /* MovingSpeed */
#define IDC_ComboBox2 2012       /* Behavior */
#define IDC_CheckBox7 2013       /* BackgroundFixed */
#define IDC_ComboBox3 2014       /* BackgroundMotion */
#define IDC_TrackBar7 2015       /* BackgroundSpeed */
#define IDC_TrackBar1 2016       /* LightIntensity */
#define IDC_TrackBar8 2017       /* LightAttenuation */
#define IDC_CheckBox2 2018       /* DynamicLighting */
#define IDC_ColorSelector2 2019  /* LightColor */
#define IDC_CheckBox1 2020       /* LightAffectsBackground */
#define IDC_CheckBox8 2021       /* CameraTracking */
#define IDC_TrackBar10 2022      /* CameraUpdateFrequency */
#define IDC_TrackBar9 2023       /* CameraZ */
#define IDC_CheckBox9 2026       /* PreviewOnStyleChange of the style table's element 0 */

#define IDC_PageControl1 2100
#define IDC_GLSceneViewer1 2101
#define IDC_Button1 2102  /* OK */
#define IDC_Button2 2103  /* Apply */
#define IDC_ComboBox4 2104
#define IDC_Button4 2105
#define IDC_Button5 2106
#define IDC_LbButton4 2107
#define IDC_NAME_PROMPT 2110
#define IDC_NAME_EDIT 2111
