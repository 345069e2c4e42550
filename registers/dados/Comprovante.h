// The receipt printer: small text receipts (47 columns) written as ESC/POS
// bytes to the device or file the workstation's prn_conf.ini names, and the
// scale settings of the same file. Without a configured device nothing is
// printed and nothing is said.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

struct ConfigImpressoraComprovante
{
    QString modoImp;          // MODOIMP
    int velocidade = 0;       // ECF_Velocidade
    QString impressora;       // ECF_IMPRESSORA
    QString spool;            // ECF_SPOOL (or ECF_SPOOL2): where the bytes go
    bool guilhotina = false;  // Ecf_Guilhotina: the printer cuts the paper
    bool gaveta = false;      // Ecf_Gaveta
    QString modelo;           // Ecf_Modelo
    QStringList cabecalho;    // the firm's name, CNPJ and address
    bool Configurada() const { return !spool.trimmed().isEmpty(); }
};

struct ConfigBalanca
{
    QString balanca;          // balanca
    QString metodo;           // BALANCADLL
    QString porta;            // PortaBalanca
    int bitsSegundo = 4800;   // BitsSegundoBalanca: 2400, 4800 or 9600
    int bitsDados = 0;        // BitsDadosBalanca
    QString paridade;         // ParidadeBalanca
    int decimais = 0;         // NDecimaisBalanca
    // the size/colour barcode layout: product start and length
    int codInicial = 0, tamanhoItem = 0;
};

// The columns of a receipt line.
constexpr int ColunasComprovante = 47;

// prn_conf.ini in the program folder.
QString ArquivoPrnConf();

// Reloads the receipt-printer settings (section PDV; ECF_SPOOL2 with
// `segundoSpool`) and the firm's header.
void CarregaConfigImpressora(bool segundoSpool = false);
const ConfigImpressoraComprovante &ConfigComprovante();
// Reloads the scale settings.
void CarregaConfigBalanca();
const ConfigBalanca &ConfigDaBalanca();

// Starts a receipt: the firm header and the title; `copias` for EmiteComprovante.
void AbreComprovante(const QString &titulo, int copias = 1);
// A text line (longer texts go on over the next lines; empty prints an empty line).
void ImprimeTextoComprovante(const QString &texto);
// A line of 47 copies of the character.
void ImprimeLinhaSeparadora(QChar caractere = u'-');
// The footer: "Operador: " + the text.
void FechaComprovante(const QString &operador);
// Sends the receipt in its number of copies; false when nothing was sent
// (no printer configured, or the device could not be written: then a warning).
bool EmiteComprovante();
// Cuts the paper when the printer is configured for it.
void CortaPapelComprovante();

// The lines of the receipt being composed (tests and previews).
QStringList LinhasComprovante();
// The bytes one copy of the receipt sends.
QByteArray BytesComprovante();
