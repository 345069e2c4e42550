// Free routines shared by the NF-e generator, writer and portal converter:
// state codes, text clean-up for XML, the access key and the checks of
// Brazilian document numbers. None keeps state.
#pragma once

#include "nfe_xml/nfConversao.h"

#include <QChar>
#include <QDateTime>
#include <QString>
#include <QVariant>

namespace nfe {

// Kinds of message whose layout version can be asked for.
enum TnfTipoLayout : uint8_t {
    LayNFe, LayNFeEnvio, LayNFeRetorno, LayNFeRetRecibo, LayNFeCancelamento, LayNFeInutilizacao,
    LayNFeConsulta, LayNFeStatusServico, LayNFeCadastro, LayNFeProc
};

QString UFDoCodigo(int codigo);
int CodigoDaUF(const QString &uf);
QString AjustarNumeroEndereco(bool ajustar, const QString &numero);
// The plain letter of an accented letter ("Ã" gives "A", "ç" gives "c");
// any other character as it is.
QChar LetraSemAcento(QChar c);
QString TextoParaXML(bool reduzirEspacos, const QString &texto, bool retirarAcentos);
// The five XML characters of `texto` as entities, nothing else changed (no
// trimming, no folding): for attribute values and text written whole.
QString EntidadesXML(const QString &texto);
// TextoParaXML(...) added at the end of `destino`.
void AcrescentaTextoXML(QString &destino, bool reduzirEspacos, const QString &texto, bool retirarAcentos);
QVariant EscolherVariant(bool condicao, const QVariant &seVerdadeiro, const QVariant &seFalso);
QString ZerosAEsquerda(qint64 numero, int largura);
int CodigoNumericoPorNumero(int numero);

bool MontarChaveNFe(QString &chave, int cUF, int cNF, const QString &cnpjCpf, const QDateTime &dEmi,
                    int tpEmis, int nNF, int serie, int modelo);
bool MontarChaveNFeV1(QString &chave, int cUF, int cNF, const QString &cnpjCpf, const QDateTime &dEmi,
                      int nNF, int serie, int modelo);
bool DigitoChaveNFe(int &digito, const QString &texto);

QString ExtrairDigitos(const QString &texto);
QString ApenasDigitos(const QString &texto);
QString ApenasLetrasEDigitos(const QString &texto);
int CodigoNumericoDaChave(const QString &chave, double versao);
int UltimoDigito(const QString &texto);
QString VersaoDoLayout(TnfSchema schema, TnfTipoLayout tipo);
bool ValidaIdNFe(const QString &id);

bool AAMMValido(const QString &aamm);
bool CodigoPaisValido(int codigo);
bool ItemListaServicoValido(int item);
bool CodigoUFValido(int codigo);
bool CNPJValido(const QString &cnpj);
bool CPFValido(const QString &cpf);
bool ModeloNFValido(int modelo);
bool CodigoMunicipioValido(int codigo);
bool TextoNumerico(const QString &texto);
bool UFValida(const QString &uf);
bool SUFRAMAValido(const QString &suframa);
bool IEValida(const QString &ie, const QString &uf, bool relaxado);

bool ComecaComItemDaLista(const QString &texto, const QString &lista);
QString TextoEntreMarcas(const QString &texto, const QString &inicio, const QString &fim);
bool EhLetra(QChar c);
bool EhDigito(QChar c);
bool EhLetraOuDigito(QChar c);
QString ComBarraFinal(const QString &pasta);

// Looks a function up in a shared library. Only an absolute file name is
// accepted: a bare name would be searched along the loader's path, where
// anyone able to drop a file could substitute the library.
bool DetectaFuncaoDll(const QString &biblioteca, const QString &funcao, void *&endereco);

} // namespace nfe
